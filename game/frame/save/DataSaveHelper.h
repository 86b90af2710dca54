#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace game {

/// The player's whole progress: one JSON object in memory, written enciphered to one file on demand.
///
/// Every persistent value is one member of that object, under its save key; members keep the order in
/// which they were first set, and members nobody reads ride along through every load and write. The file
/// is read on first use (or by LoadData) and written only by SaveData, at the few moments the game picks:
/// changes live only in memory until then. One object for the process; main thread only.
///
/// A file that is there but cannot be read back is never written over: it is moved aside under a time
/// stamp, and the game goes on with a fresh save that the next write stores as usual.
class DataSaveHelper {
public:
    static constexpr std::string_view FolderName = "NorvaneDataSave";
    static constexpr std::string_view DefaultFileName = "GameDataSave.save";

    /// The folder of the save file: the device's persistent data folder + "/NorvaneDataSave/" unless set.
    static std::filesystem::path SavePath();
    /// Points the save somewhere else (tests, tools). Takes effect at the next load or write.
    static void SetSavePath(std::filesystem::path folder);
    /// SavePath() / "GameDataSave.save".
    static std::filesystem::path DefaultFile();
    /// Seconds since 1970 for the stamp on a file moved aside; the game hands in the host's clock. When
    /// unset, the damaged file's own modification time serves.
    static void SetUnixClock(std::function<long long()> clock);

    /// Reads the file into the save object, once per run; later calls do nothing. Every typed
    /// operation below loads first when this has not run, so nothing is ever read from an unloaded save.
    static void LoadData();
    static bool IsLoaded();
    /// Writes the save object to the file through a temporary file renamed over the old one. Does
    /// nothing before a load, or when the old file could not be moved aside. Answers whether it wrote.
    static bool SaveData();

    static bool IsHaveKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue);
    /// 64-bit whole numbers (Unix seconds), stored as plain JSON numbers.
    static void SetLong(std::string_view key, int64_t value);
    static int64_t GetLong(std::string_view key, int64_t defaultValue);
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetString(std::string_view key, std::string value);
    static std::string GetString(std::string_view key, std::string defaultValue);
    static void SetDouble(std::string_view key, double value);
    static double GetDouble(std::string_view key, double defaultValue);

    /// Replaces the whole save object with the one `data` (text in the file's format) holds, then
    /// writes it. Empty text gives an empty object. Answers false, changing nothing, when `data` does
    /// not read back.
    static bool ReWriteAllData(std::string_view data);
    /// Deletes the save file; memory is unchanged, so the next write brings it back.
    static void ClearData();

    /// The save object as compact JSON text, for tests and tools; never log it.
    static std::string DumpForTests();
};

}  // namespace game
