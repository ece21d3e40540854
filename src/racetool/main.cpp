// RaceTool: race and roster files from the command line.
#include <csignal>
#include <iostream>
#include <string>

#include "racetool/Commands.h"

namespace zelta {

namespace {

void PrintUsage(std::ostream& out) {
  out << "usage: RaceTool COMMAND ARGUMENTS\n\ncommands:\n";
  for (const Command& c : AllCommands()) {
    // Pads the head to 20 characters: one of 12 gets 8 blanks, one of 20 or more gets a single
    // blank. Testing the size first also keeps the unsigned subtraction from wrapping round.
    std::string head = std::string(c.name) + " " + c.arguments;
    out << "  " << head << std::string(head.size() < 20 ? 20 - head.size() : 1, ' ') << c.description << '\n';
  }
  out << "  --help              print this text\n"
         "  --version           print the version\n\n"
         "A file whose name ends in .hlv is a pilot roster; any other file is a race file.\n"
         "Exit status: 0 done, 1 a file could not be read or written, 2 wrong command line.\n";
}

}  // namespace

int Main(int argc, char** argv) {
  // Past a file-size limit a write fails (EFBIG) and the save says so; the signal would kill it.
  std::signal(SIGXFSZ, SIG_IGN);
  // Options count only as the sole argument; with more words after it, "--help" is looked up as a
  // command name like any other.
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    PrintUsage(std::cout);
    return kExitOk;
  }
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << "RaceTool " << ZELTA_VERSION << '\n';
    return kExitOk;
  }
  if (argc >= 2) {
    const std::string name = argv[1];
    for (const Command& c : AllCommands()) {
      if (name != c.name) continue;
      // The command sees only the words after its name. argc is at least 2 here, so the range is
      // valid and a bare command gets an empty list.
      int status = c.run(CommandArgs(argv + 2, argv + argc));
      if (status == kExitUsage) PrintUsage(std::cerr);
      return status;
    }
    std::cerr << "RaceTool: unknown command \"" << name << "\"\n\n";
  }
  PrintUsage(std::cerr);
  return kExitUsage;
}

}  // namespace zelta

int main(int argc, char** argv) { return zelta::Main(argc, argv); }
