/*
 * Keeps the save object, its load flags and the test overrides in one process-wide state that the
 * static methods share. Typed getters and setters reach the object through a helper that loads the
 * file first, so callers need no set-up call. Loading runs read, trim, decipher and parse; a
 * failure at any of these ends in moving the file aside and keeping the empty object. Saving runs
 * the other way, through a temporary file, and refuses until a load has run.
 */
#include "game/frame/save/DataSaveHelper.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/host/Device.h"
#include "game/frame/save/SaveCipher.h"
#include "game/frame/save/SaveJson.h"

namespace game {
namespace fs = std::filesystem;
namespace {

struct SaveState {
    SaveJsonValue Object = SaveJsonValue::object();
    bool Loaded = false;
    bool Writable = false;  ///< false while an unreadable file sits where the save would go
    std::optional<fs::path> Folder;
    std::function<long long()> Clock;
};

// Built on first call, so code that runs during static initialisation can use it too.
SaveState& State() {
    static SaveState state;
    return state;
}

// The way in for getters and setters. Without the load here, a value set early would be lost when
// a later load replaced the object.
SaveJsonValue& Object() {
    DataSaveHelper::LoadData();
    return State().Object;
}

// Points into the save object, so use the result before the next set, which may move the members.
const SaveJsonValue* Member(std::string_view key) {
    SaveJsonValue& object = Object();
    auto found = object.find(std::string(key));
    return found == object.end() ? nullptr : &*found;
}

// The default covers both a missing member and one that ReadSaveJson cannot turn into a T.
template <typename T>
T GetAs(std::string_view key, T defaultValue) {
    const SaveJsonValue* member = Member(key);
    T value{};
    return member && ReadSaveJson(*member, value) ? value : defaultValue;
}

// Drops a leading UTF-8 byte order mark, then outer whitespace, so text that passed through an
// editor still deciphers. Text of whitespace alone gives an empty string.
std::string Trim(std::string text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom)) text.erase(0, bom.size());
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

/// The object in save-file text; nullopt with `why` set when the text does not read back.
std::optional<SaveJsonValue> ReadSaveText(const std::string& fileText, std::string& why) {
    const std::string text = Trim(fileText);
    // An empty file is a valid, empty save; LoadFrom creates just such a file on a first run.
    if (text.empty()) return SaveJsonValue::object();
    auto plain = SaveCipher::Uncode(text);
    if (!plain) {
        why = "not Base64 of a whole, fully padded cipher text";
        return std::nullopt;
    }
    auto json = ParseSaveJson(*plain);
    // An array or a bare number can be valid JSON too, but the getters need an object to look keys
    // up in.
    if (!json || !json->is_object()) {
        why = "the deciphered text is not a JSON object";
        return std::nullopt;
    }
    return json;
}

// The clock handed in wins over the file's modification time. If that time cannot be read, 0 gives
// the stamp 19700101-000000.
long long StampSeconds(const fs::path& file) {
    if (State().Clock) return State().Clock();
    std::error_code error;
    const auto written = fs::last_write_time(file, error);
    if (error) return 0;
    const auto system = std::chrono::file_clock::to_sys(written);
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

// "20240131-235959", in UTC.
std::string StampText(long long unixSeconds) {
    using namespace std::chrono;
    const sys_seconds at{seconds(unixSeconds)};
    // Rounds down to midnight, which leaves a time of day from 0 to 86399 seconds. For 1706745599
    // that is day 19753 and 86399 seconds, giving 20240131-235959.
    const auto day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{at - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

// Moves an unreadable file out of the way so that no write ever replaces it.
void SetAside(const fs::path& file, std::string_view why) {
    const std::string base = file.string() + ".broken-" + StampText(StampSeconds(file));
    fs::path aside = base;
    std::error_code error;
    // Two files set aside in the same second would share a name, so later ones get "-1", "-2" and
    // so on, up to "-999".
    for (int n = 1; fs::exists(aside, error) && n < 1000; ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, error);
    if (error) {
        // The unreadable file is still in place, so SaveData must refuse from here on or it would
        // replace it.
        State().Writable = false;
        engine::Log::Error(
            "The save file {} could not be read ({}) nor moved aside ({}); this run will not write the save",
            file.string(), why, error.message());
        return;
    }
    engine::Log::Error("The save file could not be read ({}); kept it as {} and started a fresh save", why,
                       aside.filename().string());
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

void LoadFrom(const fs::path& file) {
    std::error_code error;
    // Both early returns below leave the empty object that LoadData put in place.
    if (!fs::exists(file, error)) {
        std::ofstream(file, std::ios::binary);  // an empty file is an empty save
        return;
    }
    // A folder or other non-file under the save's name counts as unreadable and is moved aside as
    // well.
    auto text = fs::is_regular_file(file, error) ? ReadWholeFile(file) : std::nullopt;
    if (!text) return SetAside(file, "the file cannot be opened");
    std::string why;
    auto object = ReadSaveText(*text, why);
    if (!object) return SetAside(file, why);
    State().Object = std::move(*object);
}

}  // namespace

fs::path DataSaveHelper::SavePath() {
    if (State().Folder) return *State().Folder;
    return engine::Device::DataFolder() / FolderName;
}

// Does not reset the loaded flag: after a load, the object in memory stays and the next SaveData
// writes it to the new folder.
void DataSaveHelper::SetSavePath(fs::path folder) {
    State().Folder = std::move(folder);
}

fs::path DataSaveHelper::DefaultFile() {
    return SavePath() / DefaultFileName;
}

void DataSaveHelper::SetUnixClock(std::function<long long()> clock) {
    State().Clock = std::move(clock);
}

void DataSaveHelper::LoadData() {
    SaveState& state = State();
    if (state.Loaded) return;
    state.Loaded = true;
    // Must come before LoadFrom, which may turn it off again through SetAside.
    state.Writable = true;
    state.Object = SaveJsonValue::object();
    std::error_code error;
    fs::create_directories(SavePath(), error);
    if (error)
        engine::Log::Error("The save folder {} cannot be made: {}", SavePath().string(), error.message());
    LoadFrom(DefaultFile());
}

bool DataSaveHelper::IsLoaded() {
    return State().Loaded;
}

bool DataSaveHelper::SaveData() {
    SaveState& state = State();
    if (!state.Loaded || !state.Writable) return false;
    const fs::path file = DefaultFile();
    const fs::path temporary = file.string() + ".tmp";
    std::error_code error;
    // The folder may have changed or gone since the load. An error is not checked here because
    // opening the temporary file then fails and is logged.
    fs::create_directories(file.parent_path(), error);
    // The replace handler swaps invalid UTF-8 in a string for the replacement character; the
    // default handler would throw and no save would be written.
    const std::string text =
        SaveCipher::Encode(state.Object.dump(2, ' ', false, SaveJsonValue::error_handler_t::replace));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes buffered bytes out before the check, so that a full disk shows up here and not
        // after the old save is replaced.
        out.flush();
        if (!out) {
            engine::Log::Error("The save could not be written to {}", temporary.string());
            out.close();
            fs::remove(temporary, error);
            return false;
        }
    }
    // The stream was closed at the end of the block above, since some platforms refuse to rename
    // an open file. Until this step succeeds the old save is still whole.
    fs::rename(temporary, file, error);
    if (error) {
        engine::Log::Error("The save could not replace {}: {}", file.string(), error.message());
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

// True even for a member of another type, where a typed getter would still give its default.
bool DataSaveHelper::IsHaveKey(std::string_view key) {
    return Member(key) != nullptr;
}

// Like the other setters, adds the key at the end or overwrites it in place, whatever type it
// held, and leaves the file alone until SaveData.
void DataSaveHelper::SetInt(std::string_view key, int value) {
    Object()[std::string(key)] = value;
}
int DataSaveHelper::GetInt(std::string_view key, int defaultValue) {
    return GetAs(key, defaultValue);
}
void DataSaveHelper::SetLong(std::string_view key, int64_t value) {
    Object()[std::string(key)] = value;
}
int64_t DataSaveHelper::GetLong(std::string_view key, int64_t defaultValue) {
    return GetAs(key, defaultValue);
}
void DataSaveHelper::SetBool(std::string_view key, bool value) {
    Object()[std::string(key)] = value;
}
bool DataSaveHelper::GetBool(std::string_view key, bool defaultValue) {
    return GetAs(key, defaultValue);
}
void DataSaveHelper::SetString(std::string_view key, std::string value) {
    Object()[std::string(key)] = std::move(value);
}
std::string DataSaveHelper::GetString(std::string_view key, std::string defaultValue) {
    return GetAs(key, std::move(defaultValue));
}
void DataSaveHelper::SetDouble(std::string_view key, double value) {
    Object()[std::string(key)] = value;
}
double DataSaveHelper::GetDouble(std::string_view key, double defaultValue) {
    return GetAs(key, defaultValue);
}

bool DataSaveHelper::ReWriteAllData(std::string_view data) {
    // Loading first puts a damaged file aside and lets SaveData run; a load after the replacement
    // would overwrite the new object.
    LoadData();
    std::string why;
    auto object = ReadSaveText(std::string(data), why);
    if (!object) {
        engine::Log::Error("Save text not taken: {}", why);
        return false;
    }
    // From here the new object stays in memory even if the write fails and the answer is false.
    State().Object = std::move(*object);
    return SaveData();
}

// The loaded flag stays set, so getters go on answering from memory. A missing file is not an
// error.
void DataSaveHelper::ClearData() {
    std::error_code error;
    fs::remove(DefaultFile(), error);
}

std::string DataSaveHelper::DumpForTests() {
    return Object().dump();
}

}  // namespace game
