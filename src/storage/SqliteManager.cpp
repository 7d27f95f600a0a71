#include "storage/SqliteManager.h"

#include <unistd.h>

#include <cctype>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/LateAssets.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "player/GameDefine.h"
#include "storage/DatabaseCopier.h"
#include "storage/TabelName.h"
#include "storage/TaskQueue.h"

namespace ws {

namespace {

constexpr const char* kTag = "SqliteManager";
constexpr const char* kConfigFile = "config.db";

const std::string& ExtraWordSql() {
    static const std::string sql =
        std::string("SELECT * FROM ") + TabelNameText(TabelName::dict_extra) + " WHERE word = ?1";
    return sql;
}

}  // namespace

std::string SqliteManager::AppStreamingAssetsPath() {
    return engine::Platform::Current().AssetsPath() + "/";
}

void SqliteManager::OnAwake() {
    const bool versionCurrent =
        engine::PlayerPrefs::GetInt(GameDefine::ExtralFileSqlLevel, 0) >= ConfigDBVersion;
    const std::string folder = engine::Platform::Current().PersistentDataPath();
    const std::string source = AppStreamingAssetsPath() + "db/" + kConfigFile;
    const std::string destination = folder.empty() ? std::string() : folder + "/" + kConfigFile;
    if (engine::LateAssets::Pending(source)) {
        m_ExtractTask = engine::Task::Pending();
        StartCoroutine(ExtractOnArrival(versionCurrent, source, destination));
        return;
    }
    StartExtraction(versionCurrent, source, destination);
}

void SqliteManager::StartExtraction(bool versionCurrent, const std::string& source,
                                    const std::string& destination) {
    auto queue = TaskQueue::CreateGlobalSerialQueue(kConfigFile);
    auto copied = std::make_shared<bool>(false);
    if (!queue) {
        m_ExtractTask = engine::Task::Completed();
        return;
    }
    // On the file's own queue, so a statement asked for meanwhile waits for the copy instead of
    // opening a file that is being replaced.
    m_ExtractTask = queue->RunAsync([=] { *copied = ExtractConfigDB(versionCurrent, source, destination); });
    if (!versionCurrent) StartCoroutine(RecordVersion(m_ExtractTask, copied));
}

engine::Routine SqliteManager::ExtractOnArrival(bool versionCurrent, std::string source,
                                                std::string destination) {
    co_await engine::WaitWhile([source] { return engine::LateAssets::Pending(source); });
    StartExtraction(versionCurrent, source, destination);
}

engine::Routine SqliteManager::RecordVersion(engine::Task extraction, std::shared_ptr<bool> copied) {
    co_await extraction;
    // Only a copy that arrived whole is recorded, so a failed one is tried again on the next start.
    if (*copied && !engine::PlayerPrefs::SetInt(GameDefine::ExtralFileSqlLevel, ConfigDBVersion))
        engine::Log::Warning(kTag,
                             "the config database was copied but its version could not be saved; it is "
                             "copied again on the next start");
}

bool SqliteManager::ExtractConfigDB(bool versionCurrent, const std::string& source,
                                    const std::string& destination) {
    if (destination.empty()) {
        engine::Log::Warning(kTag, "no data folder for config.db; bonus words are off");
        return false;
    }
    const std::string table = TabelNameText(TabelName::dict_extra);
    // A side file left by a copy that was cut short is never used.
    ::unlink(DatabaseCopier::PartPath(destination).c_str());
    std::string why;
    if (versionCurrent) {
        if (DatabaseCopier::IsSound(destination, table, false, why)) return false;
        std::string copyWhy;
        if (DatabaseCopier::CopyVerified(source, destination, table, copyWhy)) {
            engine::Log::Warning(kTag, "the copy of config.db was unusable (" + why + "); copied it again");
            return true;
        }
        ::unlink(destination.c_str());
        engine::Log::Warning(kTag, "the copy of config.db was unusable (" + why +
                                       ") and cannot be replaced (" + copyWhy + "); bonus words are off");
        return false;
    }
    if (DatabaseCopier::CopyVerified(source, destination, table, why)) return true;
    // An older copy is of no use once the packaged file is newer.
    ::unlink(destination.c_str());
    engine::Log::Warning(kTag,
                         "cannot copy config.db into the data folder (" + why + "); bonus words are off");
    return false;
}

SqliteDatabase* SqliteManager::GetDatabase(DatabaseType type) {
    const std::string base = DatabaseTypeName(type);
    if (base.empty()) return nullptr;
    const std::string name = base + ".db";
    auto found = m_SqliteDatabaseDic.find(name);
    if (found != m_SqliteDatabaseDic.end()) return found->second.get();
    // The packaged database is only read; opening it read-only also keeps a missing copy from being
    // created empty.
    const auto mode = type == DatabaseType::config ? SqliteDatabase::OpenMode::ReadOnly
                                                   : SqliteDatabase::OpenMode::ReadWrite;
    auto database = std::make_unique<SqliteDatabase>(name, mode);
    SqliteDatabase* raw = database.get();
    m_SqliteDatabaseDic.emplace(name, std::move(database));
    return raw;
}

bool SqliteManager::IsExtraWord(const std::string& word) {
    if (word.size() < 2) return false;
    // Not yet arrived (the page fetches it after the first screen): no word is a bonus word until then,
    // and the database is not opened before its copy exists.
    if (engine::LateAssets::Pending(AppStreamingAssetsPath() + "db/" + kConfigFile)) return false;
    std::string upper = word;
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    SqliteDatabase* config = GetDatabase(DatabaseType::config);
    auto reader = config ? config->ExcuteSql(ExtraWordSql(), {upper}) : nullptr;
    const bool found = reader && reader->HasRows();
    if (reader) reader->Close();
    return found;
}

void SqliteManager::OnDestroy() {
    for (auto& [name, database] : m_SqliteDatabaseDic) database->Close();
    m_SqliteDatabaseDic.clear();
}

}  // namespace ws
