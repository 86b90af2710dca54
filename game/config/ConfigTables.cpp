/*
 * Holds the one list of tables the game can load. For each category AddTable works out the record
 * type from the elements of Data, then files a maker and a class record under its RecordClass
 * name. This must run before a bundle is read, as PreLoad does.
 */
#include "game/config/ConfigTables.h"

#include "game/config/AttackTables.h"
#include "game/config/ConfigLoading.h"
#include "game/config/EquipTables.h"
#include "game/config/LanguageConfig.h"
#include "game/config/ProgressTables.h"
#include "game/config/RoleTables.h"
#include "game/config/SkillTables.h"
#include "game/config/SkillUpgradeMoney.h"

namespace game {

void RegisterConfigTables() {
    // A category left out of this list has its bundle entry passed over without an error; the lack
    // shows later, when Get throws for that record type. The order of the lines does not matter to
    // loading, since makers are looked up by name, but two records sharing a RecordClass would
    // leave only the later maker.
    AddTable<AttackConfigCategory>();
    AddTable<HurtConfigCategory>();
    AddTable<ColliderFindConfigCategory>();
    AddTable<ShaderEffectParamsCategory>();
    AddTable<TextrueConfigCategory>();
    AddTable<HeroSkillConfigCategory>();
    AddTable<ElementLevelDataCategory>();
    AddTable<ElementMergeConfigCategory>();
    AddTable<HeroDataConfigCategory>();
    AddTable<HeroLevelDataCategory>();
    AddTable<HeroModelConfigCategory>();
    AddTable<MonsterDataConfigCategory>();
    AddTable<MonsterLevelDataCategory>();
    AddTable<MonsterModelConfigCategory>();
    AddTable<ChapterConfigCategory>();
    AddTable<LevelConfigCategory>();
    AddTable<MapConfigCategory>();
    AddTable<DropConfigCategory>();
    AddTable<RewardConfigCategory>();
    AddTable<InitConfigCategory>();
    AddTable<ItemConfigCategory>();
    AddTable<SoundConfigCategory>();
    AddTable<TestConfigCategory>();
    AddTable<EquipConfigCategory>();
    AddTable<EquipDataConfigCategory>();
    AddTable<EquipSuitConfigCategory>();
    AddTable<UpgradeEquipmentBarConfigCategory>();
    AddTable<SkillUpgradeMoneyCategory>();
    AddTable<LanguageConfigCategory>();
}

}  // namespace game
