#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

/// How a level's waves follow each other: when the field is cleared, or also after a delay.
enum class MonsterCreateWaveType { AllMonsterDie = 0, Time = 1 };

/// One wave: three parallel lists, one entry a kind of monster with how many come and at what level.
struct MonsterWaveData {
    std::vector<int> MonsterId;
    std::vector<int> MonsterNum;
    std::vector<int> MonsterLevel;

    /// Entries the wave spawns: as many as every list can serve.
    size_t EntryCount() const;
};

/// A level's wave rule, read from the JSON text of its LevelConfig row. A member that is missing keeps its
/// default.
struct MonsterCreateData {
    int Id = 0;
    MonsterCreateWaveType WaveType = MonsterCreateWaveType::AllMonsterDie;
    int WaveNum = 0;     ///< waves spawned, from the first record on
    float WaveTime = 0;  ///< seconds of the timed kind, from a wave's last spawn to the next wave
    std::vector<MonsterWaveData> MonsterWaveDatas;

    /// The rule of `text`, or none (with `error` set) when the text is no rule: not JSON, no wave records,
    /// or WaveNum outside 1 to the number of records.
    static std::optional<MonsterCreateData> Parse(const std::string& text, std::string& error);
};

}  // namespace game
