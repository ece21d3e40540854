#pragma once
// A plain HTTP/1.1 client for the server tests: sends the request bytes as
// given (so a test can send what no browser would) and reads the answer until
// the server closes the connection.
#include <QElapsedTimer>
#include <QTcpSocket>
#include <cctype>
#include <map>
#include <string>

namespace zelta {

struct HttpReply {
  int status = 0;                              // 0: no answer
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  bool closed = false;  // the server closed the connection
};

inline HttpReply ParseReply(const std::string& raw) {
  HttpReply r;
  const size_t end = raw.find("\r\n\r\n");
  if (raw.compare(0, 9, "HTTP/1.1 ") != 0 || end == std::string::npos) return r;
  r.status = std::stoi(raw.substr(9, 3));
  size_t at = raw.find("\r\n") + 2;
  while (at < end) {
    const size_t eol = raw.find("\r\n", at);
    const std::string line = raw.substr(at, eol - at);
    const size_t colon = line.find(':');
    std::string name = line.substr(0, colon);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t v = colon + 1;
    while (v < line.size() && line[v] == ' ') ++v;
    r.headers[name] = line.substr(v);
    at = eol + 2;
  }
  r.body = raw.substr(end + 4);
  return r;
}

// Sends raw and reads until the server closes (or timeoutMs passes).
inline HttpReply SendRaw(quint16 port, const std::string& raw, int timeoutMs = 5000) {
  QTcpSocket s;
  s.connectToHost(QStringLiteral("127.0.0.1"), port);
  if (!s.waitForConnected(timeoutMs)) return {};
  s.write(raw.data(), static_cast<qint64>(raw.size()));
  s.waitForBytesWritten(timeoutMs);
  std::string got;
  QElapsedTimer t;
  t.start();
  bool closed = false;
  while (!t.hasExpired(timeoutMs)) {
    if (s.bytesAvailable() == 0 && !s.waitForReadyRead(50)) {
      if (s.state() != QAbstractSocket::ConnectedState) {
        closed = true;
        break;
      }
      continue;
    }
    got += s.readAll().toStdString();
  }
  got += s.readAll().toStdString();
  HttpReply r = ParseReply(got);
  r.closed = closed;
  return r;
}

inline HttpReply Get(quint16 port, const std::string& target, const std::string& extraHeaders = {},
                     int timeoutMs = 5000) {
  return SendRaw(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "\r\n",
                 timeoutMs);
}

}  // namespace zelta
