// SaveWrite: one save write (serialise, encipher, write and rename) of a save that holds every key and
// 300 equipment items, as a long-played save would.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "game/frame/save/PlayerSaveCells.h"

namespace {

// Containers are edited in place through Get(), which is why each needs a Save() afterwards; the
// plain cells go through SetValue instead. A new key in the save needs a line here for the
// benchmark to cover it.
void FillEveryKey(game::PlayerSaveCells& cells) {
    game::LocalDataInt language(std::string(game::PlayerDataKey::SystemLanguage), 10);
    for (int i = 0; i < 300; ++i) {
        game::EquipSaveData item;
        // The ids cycle through 101 to 136 and the levels through 1 to 40, so the items differ in
        // content. They are stored under Identify, so two items with the same one would count
        // once.
        item.Init(101 + i % 36);
        item.Level = 1 + i % 40;
        item.CurrentExp = 12.5f * static_cast<float>(i % 7);
        item.InitEquipElementType(1001 + i % 5);
        cells.EquipSaveDatas.Get()[item.Identify] = item;
    }
    cells.EquipSaveDatas.Save();
    for (int chapter = 0; chapter < 12; ++chapter)
        cells.UnlockChapter.Get()[10000 + chapter] = 3;
    cells.UnlockChapter.Save();
    // Gives the 18 places of the 3 groups distinct numbers: group 0 holds 1 to 6, group 2 holds 13
    // to 18.
    for (int group = 0; group < 3; ++group)
        for (int part = 1; part <= 6; ++part)
            cells._quipedIdentify.Get()[group][part] = group * 6 + part;
    cells._quipedIdentify.Save();
    for (int element = 1001; element <= 1005; ++element)
        for (int skill = 1; skill <= 3; ++skill) {
            game::HeroSkillSaveData record;
            // Ids are built as element * 10 + skill, so 1001 and 1 give 10011. The three current
            // skills set below are ids from this range.
            record.Init(element * 10 + skill, 1);
            cells.HeroSkillSaveDatas.Get()[record.Id] = record;
        }
    cells.HeroSkillSaveDatas.Save();
    cells.CurChapterId.Save();
    cells.PlayerCurrentSkill.Get()[0] = {10011, 10021, 10031};
    cells.PlayerCurrentSkill.Save();
    cells.GuideRate.Get()[game::GuideType::firstGame] = -1;
    cells.GuideRate.Save();
    game::LevelSaveData level;
    level.SetData(game::RunningLevel{{{100, game::GameItem::CreateGameItem(100, 500, 0, 0)}},
                                     40,
                                     0,
                                     {{game::ElementType::Lei, 2}},
                                     90,
                                     10,
                                     300,
                                     10003});
    cells.LevelSaveData.SetValue(level);
    cells.IsNewPlayer.SetValue(false);
    // Each cell is given the value it already has, so the key is set without changing what it
    // means.
    for (auto* cell :
         {&cells.CurrentEquipGroupIndex, &language, &cells.SelectHardType, &cells.FirstLoginDay,
          &cells.MaxChapterId, &cells.CurHeroControlState, &cells.LastPlayGameDay, &cells.OffLineUsePower,
          &cells.CurrentUseHeroId, &cells.CurrentSkillSort, &cells.LevelState, &cells.IsOpenSpatialBlend,
          &cells.CurrentVolume, &cells.IsEffectMute, &cells.IsBGMMute})
        cell->SetValue(cell->Value());
    cells.RecoverEnergyFullTime.SetValue(cells.RecoverEnergyFullTime.Value());
    for (auto* cell : {&cells.PlayerLastLevel, &cells.Energy, &cells.Diamond, &cells.PlayerLevel,
                       &cells.CrystalElement, &cells.PlayerExp})
        cell->SetValue(cell->Value() + 7);
    cells.Gold.SetValue(123456.0);
    cells.PlayerFight.SetValue(98765.0);
    cells.PlayerName.SetValue("Norvane");
    cells.PlayerIcon.SetValue("icon_01");
    cells.LastLoadDataGameVersion.SetValue("0.1");
    for (int which = 0; which < 3; ++which)
        cells.SetForgeCoin(which, 10 * which);
    game::DataSaveHelper::SetInt(game::PlayerDataKey::EquipmentBar, 0);
}

void SaveWrite(benchmark::State& state) {
    // The process id in the folder name keeps two runs at the same time from writing over each
    // other.
    const auto folder =
        std::filesystem::temp_directory_path() / ("norvane-bench-save-" + std::to_string(getpid()));
    // The order matters: the path is set before loading, and the save is emptied before the cells
    // are made and filled.
    game::DataSaveHelper::SetSavePath(folder);
    game::DataSaveHelper::LoadData();
    game::DataSaveHelper::ReWriteAllData("");  // each run of the benchmark starts from an empty save
    game::PlayerSaveCells cells;
    FillEveryKey(cells);
    for (auto _ : state)
        if (!game::DataSaveHelper::SaveData()) state.SkipWithError("the save was not written");
    state.counters["items"] = static_cast<double>(cells.EquipSaveDatas.Get().Size());
    // The size is read from the file itself, so this has to come after the last write and before
    // the folder is removed.
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(game::DataSaveHelper::DefaultFile()));
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(SaveWrite)->Unit(benchmark::kMillisecond);
