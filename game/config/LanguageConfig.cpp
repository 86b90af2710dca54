/*
 * Lists the text columns in cell order: with no unread cells, `Id` is cell 0, `English` cell 3 and
 * `Korean` cell 11, so moving a Visit moves texts into another language.
 */
#include "game/config/LanguageConfig.h"

#include "engine/core/Fields.h"
#include "game/config/ConfigFields.h"

namespace game {

void LanguageConfig::Fields(engine::FieldVisitor& v) {
    v.Visit("Id", Id);
    v.Visit("ChineseSimplified", ChineseSimplified);
    v.Visit("ChineseTraditional", ChineseTraditional);
    v.Visit("English", English);
    v.Visit("German", German);
    v.Visit("Italian", Italian);
    v.Visit("Spanish", Spanish);
    v.Visit("French", French);
    v.Visit("Portuguese", Portuguese);
    v.Visit("Dutch", Dutch);
    v.Visit("Japanese", Japanese);
    v.Visit("Korean", Korean);
}

}  // namespace game
