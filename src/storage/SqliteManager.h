#pragma once
// The packaged databases: puts a checked copy of the packaged "config.db" into the data folder when the
// copy there is missing, older or damaged, and hands out one open SqliteDatabase per file. Lives on a
// scene object of its own from the first scene to the end of the run. Main thread only.
//
//   bool bonus = SqliteManager::Instance().IsExtraWord("cat");
//
// Without a good copy (the packaged file is missing or damaged, the disk is full) the game still runs:
// one line is logged and no word is found in the database.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/threading/Task.h"
#include "framework/ComponentSingleton.h"
#include "storage/DatabaseType.h"
#include "storage/SqliteDatabase.h"

namespace ws {

class SqliteManager : public ComponentSingleton<SqliteManager> {
public:
    // Version of the packaged config.db; a copy recorded under an older one is replaced.
    static constexpr int32_t ConfigDBVersion = 2;

    // Where packaged files are read from, with a trailing "/".
    static std::string AppStreamingAssetsPath();

    // The open (or, when it could not be opened, closed) database of `type`, made on first use and kept.
    // Null only for a value outside DatabaseType.
    SqliteDatabase* GetDatabase(DatabaseType type);
    const std::map<std::string, std::unique_ptr<SqliteDatabase>>& SqliteDatabaseDic() const {
        return m_SqliteDatabaseDic;
    }

    // Whether `word` (any case) is a valid word of the packaged dictionary. Fewer than two letters never
    // are, and cost no statement; a failed look-up counts as no.
    bool IsExtraWord(const std::string& word);

    // The copy started when the manager woke; done once the file work has finished (at once when there
    // was nothing to do). The version is recorded on the first frame after it succeeded.
    const engine::Task& ExtractTask() const { return m_ExtractTask; }

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    // Runs on config.db's queue, ahead of any statement to it.
    static bool ExtractConfigDB(bool versionCurrent, const std::string& source,
                                const std::string& destination);
    void StartExtraction(bool versionCurrent, const std::string& source, const std::string& destination);
    // Waits for a packaged file that arrives after start-up (the browser build's), then starts the copy.
    engine::Routine ExtractOnArrival(bool versionCurrent, std::string source, std::string destination);
    engine::Routine RecordVersion(engine::Task extraction, std::shared_ptr<bool> copied);

    std::map<std::string, std::unique_ptr<SqliteDatabase>> m_SqliteDatabaseDic;
    engine::Task m_ExtractTask;
};

}  // namespace ws
