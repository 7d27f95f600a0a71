#pragma once
// A throwaway PostgreSQL cluster for the server tests: made with initdb in a temporary folder on the
// first use in a test program, listening only on a Unix socket in that folder, and stopped and removed
// when the program ends. A watchdog process holds one end of a pipe from the program, so the cluster
// goes away even when the program crashes or is killed. PostgreSQL refuses to run as root; under root
// the cluster runs as "nobody".
#include <sys/types.h>

#include <string>
#include <vector>

namespace ws::test {

class PostgresCluster {
public:
    // The program's cluster, started on the first call.
    static PostgresCluster& Shared();

    // False when no cluster could be started; Problem() says why.
    bool IsRunning() const { return m_Running; }
    // True when this machine cannot run one at all (no server programs, root without a "nobody"),
    // as opposed to a cluster that failed to start.
    bool IsImpossibleHere() const { return m_Impossible; }
    const std::string& Problem() const { return m_Problem; }

    // A connection string to a fresh, empty schema of the cluster (so each test starts clean without the
    // cost of a new database). Empty when the schema could not be made.
    std::string NewSchema();

    // A cluster of its own; `durable` keeps the server's fsync on (benchmarks measure real commits).
    explicit PostgresCluster(bool durable = false);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

private:
    bool Start(bool durable);
    // Runs a program as the cluster's user and waits; true when it exits with 0.
    bool Run(const std::string& what, const std::vector<std::string>& argv);

    std::string m_Dir;
    std::string m_BinDir;
    uid_t m_Uid = 0;
    gid_t m_Gid = 0;
    bool m_AsOtherUser = false;
    bool m_Running = false;
    bool m_Impossible = false;
    std::string m_Problem;
    int m_WatchdogPipe = -1;
    pid_t m_Watchdog = -1;
    int m_Schemas = 0;
};

}  // namespace ws::test
