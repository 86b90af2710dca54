/*
 * Ties each file ending the cook handles to a cooker object. Where two endings share a class, a
 * constructor flag tells the two objects apart.
 */
#include "tools/cook/CookContext.h"
#include "tools/cook/DocumentCookers.h"
#include "tools/cook/ModelCooker.h"
#include "tools/cook/PictureCooker.h"
#include "tools/cook/TableCooker.h"

#include "tools/cook/AnimationCooker.h"
#include "tools/cook/NavCooker.h"
#include "tools/cook/ShadowCooker.h"
#include "tools/cook/SoundCooker.h"
#include "tools/cook/TreeCooker.h"
#include "tools/cook/UiPackageCooker.h"

namespace cook {

void CookerRegistry::AddStandard() {
    // One object serves every table file, so it holds all tables together and a rule on one table
    // can look up rows in another.
    Add(".tsv", std::make_shared<TableCooker>());
    Add(".prefab.json", std::make_shared<NodeCooker>(false));
    Add(".scene.json", std::make_shared<NodeCooker>(true));
    Add(".material.json", std::make_shared<MaterialCooker>());
    Add(".model.json", std::make_shared<ModelCooker>());
    Add(".font.json", std::make_shared<FontCooker>());
    Add(".svg", std::make_shared<PictureCooker>());
    Add(".sprite.json", std::make_shared<SidecarCooker>());
    Add(".package.json", std::make_shared<UiPackageCooker>());
    Add(".window.json", std::make_shared<WindowFileCooker>());
    // The flag is SoundCooker's music switch: false checks and synthesises a sound, true a score.
    Add(".sound.json", std::make_shared<SoundCooker>(false));
    Add(".music.json", std::make_shared<SoundCooker>(true));
    Add(".clip.json", std::make_shared<AnimationCooker>(false));
    Add(".animator.json", std::make_shared<AnimationCooker>(true));
    Add(".tree.json", std::make_shared<TreeCooker>());
    Add(".shadow.json", std::make_shared<ShadowCooker>());
    Add(".nav.json", std::make_shared<NavCooker>());
}

}  // namespace cook
