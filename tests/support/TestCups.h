#pragma once
// A CUPS server of the test's own: cupsd started from the test with its own
// configuration, spool, state, log and socket folders under a scratch
// folder, never the machine's server. Its queues print through cups-pdf
// into a folder of the scratch folder. CUPS_SERVER points this process (and
// the programs it starts) at the server's socket while the object lives;
// the server is stopped and everything it made is removed when it goes.
//
// cups-pdf reads its settings from /etc/cups only, one file per queue
// (cups-pdf-NAME.conf for the device cups-pdf:/NAME); each queue gets a file
// of its own with a name no other run uses, removed again at the end.
#include <cups/cups.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ScratchFolder.h"

extern char** environ;

namespace zelta {

namespace testcups {

inline constexpr const char* kCupsd = "/usr/sbin/cupsd";
inline constexpr const char* kLpadmin = "/usr/sbin/lpadmin";
inline constexpr const char* kCupsPdfBackend = "/usr/lib/cups/backend/cups-pdf";
inline constexpr const char* kCupsPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
inline constexpr const char* kCupsPdfConfigFolder = "/etc/cups";
inline constexpr const char* kConfigPrefix = "cups-pdf-zeltatest-";

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::trunc);
  f << text;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs a program with arguments and waits; its exit status, -1 when it could not run.
inline int Run(const std::vector<std::string>& args, const std::string& output = "/dev/null") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Why this machine cannot run the server, or empty when it can.
inline std::string Missing() {
  for (const char* file : {kCupsd, kLpadmin, kCupsPdfBackend, kCupsPdfPpd}) {
    if (access(file, F_OK) != 0) {
      return std::string(file) + " is not installed (packages cups and printer-driver-cups-pdf)";
    }
  }
  if (geteuid() != 0) return "the cups-pdf backend runs only under a cupsd started as root";
  if (access(kCupsPdfConfigFolder, W_OK) != 0)
    return std::string(kCupsPdfConfigFolder) + " cannot be written";
  return {};
}

// Sets or clears an environment variable for as long as it lives.
class EnvGuard {
 public:
  EnvGuard(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvGuard() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Points this process's CUPS calls at a socket: the server and nothing of
// the machine's or the user's own (client.conf, lpoptions, LPDEST, PRINTER).
class ClientSetup {
 public:
  ClientSetup(const std::string& socket, const std::string& folder)
      : server_("CUPS_SERVER", socket),
        root_("CUPS_SERVERROOT", folder + "/client"),
        home_("HOME", folder + "/home"),
        lpdest_("LPDEST", std::nullopt),
        printer_("PRINTER", std::nullopt) {
    std::filesystem::create_directories(folder + "/client");
    std::filesystem::create_directories(folder + "/home");
    // This thread read the old server already; others read the variable.
    cupsSetServer(nullptr);
  }
  ~ClientSetup() { cupsSetServer(nullptr); }

 private:
  EnvGuard server_, root_, home_, lpdest_, printer_;
};

// No print server at all: the socket names a file that is not there.
class NoServer {
 public:
  NoServer() : client_(dir_ / "no-cups.sock", dir_.Path()) {}

 private:
  ScratchFolder dir_;
  ClientSetup client_;
};

class Server {
 public:
  // Starts cupsd; Ok() says whether it runs, Error() why not.
  Server() {
    std::error_code ec;
    std::filesystem::permissions(dir_.Path(),
                                 std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                     std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_read |
                                     std::filesystem::perms::others_exec,
                                 ec);
    RemoveStaleConfigs();
    root_ = dir_ / "cups";
    for (const char* sub :
         {"etc", "etc/ppd", "etc/ssl", "spool", "cache", "state", "log", "run", "tmp", "pdf", "pdf-spool"}) {
      std::filesystem::create_directories(root_ + "/" + sub);
    }
    // Filters run as the server's own user, so its work files must be open to it.
    chmod((root_ + "/tmp").c_str(), 01777);
    socket_ = root_ + "/run/cups.sock";
    WriteFile(root_ + "/etc/cups-files.conf",
              "ServerRoot " + root_ + "/etc\n" + "RequestRoot " + root_ + "/spool\n" + "CacheDir " + root_ +
                  "/cache\n" + "StateDir " + root_ + "/state\n" + "TempDir " + root_ + "/tmp\n" +
                  "AccessLog " + root_ + "/log/access_log\n" + "ErrorLog " + root_ + "/log/error_log\n" +
                  "PageLog " + root_ + "/log/page_log\n" + "Printcap " + root_ + "/run/printcap\n" +
                  "SystemGroup root\n");
    // Only the socket, no network port, no browsing; every operation open
    // to every local user, and job titles visible to all.
    WriteFile(root_ + "/etc/cupsd.conf",
              "LogLevel info\n"
              "Listen " +
                  socket_ +
                  "\n"
                  "Browsing No\n"
                  "BrowseLocalProtocols none\n"
                  "WebInterface No\n"
                  "DefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n"
                  "  JobPrivateAccess all\n  JobPrivateValues none\n"
                  "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                  "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                  "</Policy>\n");
    client_.emplace(socket_, dir_.Path());

    const std::string log = root_ + "/log/cupsd.out";
    std::vector<std::string> args = {
        kCupsd, "-f", "-c", root_ + "/etc/cupsd.conf", "-s", root_ + "/etc/cups-files.conf"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      // The server goes with the test, even one that crashes or is killed.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) _exit(1);
      const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
      }
      execv(kCupsd, argv.data());
      _exit(127);
    }
    if (pid_ < 0) {
      pid_ = 0;
      error_ = std::string("cupsd could not be started: ") + std::strerror(errno);
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Answers()) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        error_ = "cupsd ended at start:\n" + Logs();
        return;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        error_ = "cupsd did not open its socket:\n" + Logs();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  ~Server() {
    client_.reset();
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
      while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
          kill(pid_, SIGKILL);
          waitpid(pid_, &status, 0);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    for (const std::string& config : configs_) std::remove(config.c_str());
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  bool Ok() const { return pid_ > 0 && error_.empty(); }
  const std::string& Error() const { return error_; }
  const std::string& Socket() const { return socket_; }
  std::string PdfFolder() const { return root_ + "/pdf"; }
  std::string Logs() const { return ReadFile(root_ + "/log/cupsd.out") + ReadFile(root_ + "/log/error_log"); }

  // Adds a queue printing through cups-pdf on a paper ("Letter", "A4").
  // Poppler's PostScript drops the fonts' text; cairo's keeps it.
  bool AddPdfQueue(const std::string& name, bool makeDefault, const std::string& paper = "Letter") {
    const std::string instance = std::string("zeltatest-") + std::to_string(getpid()) + "-" + name;
    const std::string config = std::string(kCupsPdfConfigFolder) + "/cups-pdf-" + instance + ".conf";
    WriteFile(config, "Out " + root_ + "/pdf\nAnonDirName " + root_ + "/pdf\nSpool " + root_ +
                          "/pdf-spool\nLabel 1\nGrp root\nUserUMask 0022\nLog " + root_ + "/log\nGSTmp " +
                          root_ + "/tmp\n");
    configs_.push_back(config);
    const std::string out = root_ + "/log/lpadmin.out";
    if (Run({kLpadmin, "-h", socket_, "-p", name, "-E", "-v", "cups-pdf:/" + instance, "-P", kCupsPdfPpd,
             "-o", "pdftops-renderer-default=pdftocairo", "-o", "PageSize=" + paper},
            out) != 0) {
      error_ = "lpadmin could not add " + name + ":\n" + ReadFile(out);
      return false;
    }
    if (makeDefault && Run({kLpadmin, "-h", socket_, "-d", name}, out) != 0) {
      error_ = "lpadmin could not make " + name + " the default:\n" + ReadFile(out);
      return false;
    }
    return true;
  }

  // The queue takes no more jobs.
  bool Reject(const std::string& name) {
    return Run({"/usr/sbin/cupsreject", "-h", socket_, name}, root_ + "/log/lpadmin.out") == 0;
  }

  // The PDF files cups-pdf wrote, by job number.
  std::map<int, std::string> Pdfs() const {
    std::map<int, std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(PdfFolder(), ec)) {
      const std::string file = e.path().filename().string();
      const size_t mark = file.rfind("-job_");
      if (mark == std::string::npos || file.size() < 4 || file.substr(file.size() - 4) != ".pdf") continue;
      out[std::atoi(file.c_str() + mark + 5)] = e.path().string();
    }
    return out;
  }

  // Waits until cups-pdf has written `count` PDF files and no job is left.
  bool WaitForPdfs(size_t count, std::chrono::seconds limit = std::chrono::seconds(90)) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (Pdfs().size() >= count && ActiveJobs() == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  int ActiveJobs() const {
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(n, jobs);
    return n;
  }

  // Every job the server took: number -> title.
  std::map<int, std::string> JobTitles() const {
    std::map<int, std::string> out;
    for (const auto& [id, job] : Jobs()) out[id] = job.second;
    return out;
  }
  // Every job the server took: number -> (queue, title).
  std::map<int, std::pair<std::string, std::string>> Jobs() const {
    std::map<int, std::pair<std::string, std::string>> out;
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < n; ++i)
      out[jobs[i].id] = {jobs[i].dest ? jobs[i].dest : "", jobs[i].title ? jobs[i].title : ""};
    cupsFreeJobs(n, jobs);
    return out;
  }

 private:
  bool Answers() const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socket_.c_str());
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
  }

  // Settings files of runs that died before they could remove theirs.
  static void RemoveStaleConfigs() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(kCupsPdfConfigFolder, ec)) {
      const std::string file = e.path().filename().string();
      if (file.rfind(kConfigPrefix, 0) != 0) continue;
      const int pid = std::atoi(file.c_str() + std::strlen(kConfigPrefix));
      if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) std::filesystem::remove(e.path(), ec);
    }
  }

  ScratchFolder dir_;
  std::string root_, socket_, error_;
  pid_t pid_ = 0;
  std::optional<ClientSetup> client_;
  std::vector<std::string> configs_;
};

}  // namespace testcups

}  // namespace zelta
