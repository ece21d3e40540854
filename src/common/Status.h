#pragma once
// The outcome of an operation that can fail, used the same way everywhere in
// place of int 1/0 results and a bool beside a std::string& error:
//
//   Status s = doc.Save(ops);
//   if (!s.ok()) prompter.Message(s.message());
//
// Three outcomes: done; stopped on purpose (the director cancelled, or a refusal
// already shown to him), which callers leave alone; and failed, carrying the
// message that says why, for the caller to show or log. [[nodiscard]] so a
// failure is never dropped unseen.
#include <string>
#include <utility>

namespace zelta {

class [[nodiscard]] Status {
 public:
  Status() = default;  // done

  static Status OK() { return Status(); }
  static Status Stopped() { return Status(Code::kStopped, {}); }
  static Status Failed(std::string message) { return Status(Code::kFailed, std::move(message)); }

  bool ok() const { return code_ == Code::kOk; }
  bool stopped() const { return code_ == Code::kStopped; }
  bool failed() const { return code_ == Code::kFailed; }
  // Why it failed; empty unless failed().
  const std::string& message() const { return message_; }

 private:
  enum class Code { kOk, kStopped, kFailed };
  Status(Code code, std::string message) : code_(code), message_(std::move(message)) {}

  Code code_ = Code::kOk;
  std::string message_;
};

}  // namespace zelta
