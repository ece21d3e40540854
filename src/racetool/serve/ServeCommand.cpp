// RaceTool serve: the live results server without a window. It reads the
// race file, serves it, and reads it again whenever it is saved; Ctrl+C (or
// SIGTERM) ends it.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "common/Files.h"
#include "common/Texts.h"
#include "live/LiveServer.h"
#include "live/LiveTexts.h"
#include "race/HALVORaceDoc.h"
#include "racetool/Commands.h"
#include "racetool/Options.h"

namespace zelta {

namespace {

constexpr quint16 kDefaultPort = 8080;
// A save lands as a rename; several events may come for one save.
constexpr int kSettleMs = 100;

int stopPipe[2] = {-1, -1};

void OnStopSignal(int) {
  const char byte = 1;
  (void)!::write(stopPipe[1], &byte, 1);
}

std::shared_ptr<const LiveSnapshot> ReadRace(const std::string& path, std::string& error) {
  std::unique_ptr<HALVORaceDoc> race;
  auto [loaded, message] = HALVORaceDoc::Load(path, race);
  if (loaded != HALVORaceDoc::LoadStatus::Ok || !race) {
    error = message;
    return nullptr;
  }
  return std::make_shared<const LiveSnapshot>(TakeLiveSnapshot(*race));
}

}  // namespace

int RunServe(const CommandArgs& args) {
  OptionReader in(args, "serve");
  std::string file;
  int port = kDefaultPort;
  std::string bindText = "127.0.0.1";
  while (in.Next()) {
    const std::string word = in.Name();
    if (!in.IsOption()) {
      if (!file.empty()) return in.Usage("only one race file can be served");
      file = word;
      continue;
    }
    if (word != "--port" && word != "--bind") return in.Usage("unknown option " + word);
    if (!in.FirstTime()) return in.Usage(word + " is given twice");
    const std::optional<std::string> value = in.Value();
    if (!value || value->empty()) return in.Usage(word + " needs a value");
    if (word == "--port") {
      try {
        size_t used = 0;
        port = std::stoi(*value, &used);
        if (used != value->size() || port < 0 || port > 65535) throw std::out_of_range("port");
      } catch (const std::exception&) {
        return in.Usage("--port needs a number from 0 to 65535");
      }
    } else {
      bindText = *value;
    }
  }
  if (file.empty()) return in.Usage("the race file is missing");
  QHostAddress bind;
  if (!bind.setAddress(QString::fromStdString(bindText)))
    return in.Usage("--bind needs an IP address, e.g. 127.0.0.1 or 0.0.0.0 for all networks");

  const std::string path = AbsolutePath(file);
  std::string error;
  std::shared_ptr<const LiveSnapshot> first = ReadRace(path, error);
  if (!first) return Fail(error);

  static int argc = 1;
  static char name[] = "RaceTool";
  static char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);

  LiveServer server;
  server.Publish(first);
  if (Status s = server.Start(static_cast<quint16>(port), bind); !s.ok())
    return Fail(FormatText(live_text::kPortTaken, bindText.c_str(), port, s.message().c_str()));
  std::string where;
  for (const QUrl& url : server.Addresses())
    where += (where.empty() ? "" : " ") + url.toString().toStdString();
  std::cout << FormatText(live_text::kServing, path.c_str(), where.c_str()) << std::endl;

  QObject::connect(&server, &LiveServer::VersionChanged, &app, [](quint64 v) {
    std::cout << "version " << v << std::endl;  // one line per version, for scripts
  });

  // The race is saved by a rename over the file, which drops a watch on the
  // file itself: the folder is watched too, and the file's watch renewed.
  QFileSystemWatcher watcher;
  const QString qpath = QString::fromStdString(path);
  watcher.addPath(QFileInfo(qpath).absolutePath());
  watcher.addPath(qpath);
  QTimer settle;
  settle.setSingleShot(true);
  settle.setInterval(kSettleMs);
  std::string lastError;
  QObject::connect(&settle, &QTimer::timeout, &app, [&] {
    if (!watcher.files().contains(qpath) && QFileInfo::exists(qpath)) watcher.addPath(qpath);
    std::string why;
    std::shared_ptr<const LiveSnapshot> snap = ReadRace(path, why);
    if (!snap) {
      // A file taken away or half copied by hand: the last good results stay.
      if (why != lastError)
        std::cerr << FormatText(live_text::kReadAgainFailed, path.c_str(), why.c_str()) << '\n';
      lastError = why;
      return;
    }
    lastError.clear();
    server.Publish(std::move(snap));
  });
  auto changed = [&](const QString&) { settle.start(); };
  QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &app, changed);
  QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &app, changed);

  // Ctrl+C and SIGTERM reach the event loop through a pipe.
  if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) return Fail("no pipe for the stop signal");
  QSocketNotifier stop(stopPipe[0], QSocketNotifier::Read);
  QObject::connect(&stop, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  std::signal(SIGPIPE, SIG_IGN);

  app.exec();
  server.Stop();
  return kExitOk;
}

}  // namespace zelta
