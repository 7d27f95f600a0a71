/*
 * Builds a private PostgreSQL server from the installed programs and hands out connection strings
 * to it. The constructor finds the programs, makes a folder, picks the user, forks the watchdog
 * and only then runs initdb and pg_ctl through one fork-and-wait helper, so the clean-up is in
 * place before any server exists. A failed step leaves its reason in m_Problem and m_Running
 * false, after which NewSchema returns an empty string. The destructor must close the pipe before
 * it waits, because the watchdog sleeps until that happens.
 */
#include "server/PostgresCluster.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace ws::test {
namespace {
constexpr const char* kUser = "ws";

// The newest PostgreSQL server programs Debian installed, or empty.
std::string FindBinDir() {
    // With an error code, a missing folder gives an end iterator instead of an exception, so the
    // result stays empty.
    std::error_code error;
    int best = -1;
    std::string dir;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string bin = entry.path().string() + "/bin";
        // Versions compare as numbers: of 9 and 15, 15 wins, though "9" sorts later as text. A
        // version lacking either program is passed over and cannot hide an older complete one.
        if (std::atoi(name.c_str()) > best && access((bin + "/initdb").c_str(), X_OK) == 0 &&
            access((bin + "/pg_ctl").c_str(), X_OK) == 0) {
            best = std::atoi(name.c_str());
            dir = bin;
        }
    }
    return dir;
}

// The pointers lead into the strings of `args`, which must stay alive and unchanged until execv.
// The closing null marks the end of the list.
std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}
}  // namespace

PostgresCluster& PostgresCluster::Shared() {
    // Built once and kept, so a failed start is not tried again in this program.
    static PostgresCluster cluster;
    return cluster;
}

PostgresCluster::PostgresCluster(bool durable) {
    m_Running = Start(durable);
}

PostgresCluster::~PostgresCluster() {
    // The watchdog sees the pipe close, stops the cluster and removes its folder.
    if (m_WatchdogPipe >= 0) close(m_WatchdogPipe);
    if (m_Watchdog > 0) waitpid(m_Watchdog, nullptr, 0);
}

bool PostgresCluster::Run(const std::string& what, const std::vector<std::string>& command) {
    std::vector<std::string> args = command;
    std::vector<char*> argv = Argv(args);
    const std::string logPath = m_Dir + "/" + what + ".log";
    // Opened before the fork, with the caller's rights. The child's copies on 1 and 2 lack the
    // close-on-exec flag and so outlive execv.
    int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (log < 0 || (m_AsOtherUser && fchown(log, m_Uid, m_Gid) != 0)) {
        m_Problem = "cannot write " + logPath;
        if (log >= 0) close(log);
        return false;
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(log, 1);
        dup2(log, 2);
        // The order matters: once setuid has given up root, the groups can no longer be changed.
        if (m_AsOtherUser && (setgroups(0, nullptr) != 0 || setgid(m_Gid) != 0 || setuid(m_Uid) != 0))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(log);
    int status = 0;
    // Death by a signal counts as failure, as do the child's own 126 (user change) and 127
    // (execv).
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        m_Problem = what + " failed; see " + logPath;
        return false;
    }
    return true;
}

bool PostgresCluster::Start(bool durable) {
    m_BinDir = FindBinDir();
    if (m_BinDir.empty()) {
        m_Problem =
            "no PostgreSQL server programs under /usr/lib/postgresql (install the postgresql package)";
        m_Impossible = true;
        return false;
    }
    char tmpl[] = "/tmp/ws_pg_XXXXXX";
    if (!mkdtemp(tmpl)) {
        m_Problem = "cannot make a temporary folder";
        return false;
    }
    m_Dir = tmpl;
    if (geteuid() == 0) {
        // initdb and the server refuse root.
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) {
            m_Problem = "running as root and there is no user \"nobody\" to run the cluster as";
            m_Impossible = true;
            std::filesystem::remove_all(m_Dir);
            return false;
        }
        m_Uid = nobody->pw_uid;
        m_Gid = nobody->pw_gid;
        m_AsOtherUser = true;
        if (chown(m_Dir.c_str(), m_Uid, m_Gid) != 0) {
            m_Problem = "cannot hand " + m_Dir + " to nobody";
            std::filesystem::remove_all(m_Dir);
            return false;
        }
    }

    // The watchdog: waits for the pipe to close (this program ending, however it ends), then stops the
    // cluster and removes the folder. It runs in a session of its own, away from signals to this one.
    int fds[2];
    // Close-on-exec keeps the write end out of the watchdog's shell and the server. A copy held
    // there would keep the pipe open, and the watchdog would never wake.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        m_Problem = "cannot make a pipe";
        return false;
    }
    // The words after the script become $0 and $1, here the program folder and the cluster folder,
    // so neither path is parsed as shell text. The semicolons let rm run even when there was no
    // server to stop.
    std::vector<std::string> watchdog = {
        "/bin/sh", "-c",
        "cat >/dev/null; \"$0/pg_ctl\" -D \"$1/data\" -m immediate -w stop >/dev/null 2>&1; rm -rf \"$1\"",
        m_BinDir, m_Dir};
    std::vector<char*> argv = Argv(watchdog);
    m_Watchdog = fork();
    if (m_Watchdog == 0) {
        setsid();
        dup2(fds[0], 0);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 1), dup2(null, 2);
        if (m_AsOtherUser && (setgroups(0, nullptr) != 0 || setgid(m_Gid) != 0 || setuid(m_Uid) != 0))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(fds[0]);
    if (m_Watchdog < 0) {
        close(fds[1]);
        m_Problem = "cannot start the watchdog";
        std::filesystem::remove_all(m_Dir);
        return false;
    }
    // From here on a failure needs no removal of its own: closing this end makes the watchdog do
    // it.
    m_WatchdogPipe = fds[1];

    // Tests go without fsync: they kill the game server, never the machine, and a quick cluster keeps
    // them quick.
    if (!Run("initdb", {m_BinDir + "/initdb", "-D", m_Dir + "/data", "-U", kUser, "--auth=trust", "-N", "-E",
                        "UTF8", "--locale=C"}))
        return false;
    // With -w, pg_ctl returns once the server is ready or 60 seconds have passed, so success means
    // tests can connect.
    return Run("pg_ctl",
               {m_BinDir + "/pg_ctl", "-D", m_Dir + "/data", "-l", m_Dir + "/server.log", "-w", "-t", "60",
                "-o", "-k " + m_Dir + " -c listen_addresses=''" + (durable ? "" : " -c fsync=off"), "start"});
}

std::string PostgresCluster::NewSchema() {
    if (!m_Running) return {};
    // libpq takes a host that begins with a slash as the folder of a Unix socket.
    const std::string base = "host=" + m_Dir + " user=" + kUser + " dbname=postgres";
    std::unique_ptr<PGconn, decltype(&PQfinish)> c(PQconnectdb(base.c_str()), &PQfinish);
    if (PQstatus(c.get()) != CONNECTION_OK) return {};
    // Counted before the attempt, so names run t1, t2 and so on, and a failed one is not reused.
    const std::string schema = "t" + std::to_string(++m_Schemas);
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c.get(), ("CREATE SCHEMA " + schema).c_str()),
                                                    &PQclear);
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) return {};
    // The search path is set as the connection opens, so unqualified table names land in this
    // schema, such as t1.
    return base + " options='-c search_path=" + schema + "'";
}

}  // namespace ws::test
