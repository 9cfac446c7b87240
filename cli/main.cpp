// ovalbook-cli: the Ovalbook core from the command line, for batch work and publishing scripts.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/cli_support.h"
#include "cli/convert_command.h"
#include "cli/duplicates_command.h"
#include "cli/export_command.h"
#include "cli/import_command.h"
#include "cli/match_report_command.h"
#include "cli/merge_command.h"
#include "cli/report_command.h"
#include "cli/site_command.h"
#include "cli/terminal_output.h"
#include "cli/termination_watch.h"
#include "store/database.h"

namespace {

using ovalbook::cli::Args;

struct Command {
  const char* name;
  int (*run)(const Args&);
  const char* usage;
};

constexpr Command kCommands[] = {
    {"new", ovalbook::cli::runNew,
     "new OUT.obd [--code league|union] [--encoding utf-8|windows-1252] [--title TEXT]"},
    {"copy", ovalbook::cli::runCopy, "copy IN.obd OUT.obd"},
    {"info", ovalbook::cli::runInfo, "info DB.obd"},
    {"check", ovalbook::cli::runCheck, "check DB.obd"},
    {"export", ovalbook::cli::runExport,
     "export DB.obd FOLDER --csv | FILE.sqlite  (see export --help)"},
    {"import", ovalbook::cli::runImport, ovalbook::cli::kImportUsage},
    {"report", ovalbook::cli::runReport, "report DB.obd --type N [options]  (see report --help)"},
    {"match-report", ovalbook::cli::runMatchReport,
     "match-report DB.obd --match N [--format text|html] [--today DD/MM/YYYY] "
     "[--header-file FILE] [-o FILE]"},
    {"site", ovalbook::cli::runSite,
     "site DB.obd OUTDIR [--grade N] [--club N] [--from D] [--to D] [--history|--no-history]\n"
     "                   [--today D] [--prefix P]\n"
     "                   [--pages players,matches,ladder,points,young,bar,pie,grades]"},
    {"merge", ovalbook::cli::runMerge, "merge INTO.obd FROM.obd [--dry-run]"},
    {"duplicates", ovalbook::cli::runDuplicates,
     "duplicates DB.obd [--merge KEEP,DROP] [--dry-run]"},
    {"demo", ovalbook::cli::runDemo,
     "demo OUT.obd [--code league|union] [--seed S] [--matches N] [--players N]\n"
     "                   [--encoding utf-8|windows-1252]"},
    {"convert", ovalbook::cli::runConvert,
     "convert DB.obd --to utf-8|windows-1252 [--dry-run] [--shorten]  (see convert --help)"},
};

void printUsage(std::ostream& out) {
  out << "usage: ovalbook-cli COMMAND [ARGS]\n       ovalbook-cli --help | "
         "--version\n\ncommands:\n";
  for (const Command& c : kCommands) out << "  ovalbook-cli " << c.usage << "\n";
}

// A report builds a few tables of megabytes one after another (the players' totals, the
// ranked places, the lines). Kept on the heap, what one frees serves the next, instead of going
// back to the system and being faulted in again page by page, which can cost more than the
// work that fills it. A command is short, so nothing is lost by keeping it.
void keepFreedMemoryForReuse() {
  constexpr int kLargest = 32 << 20;  // the largest threshold the allocator takes
  mallopt(M_MMAP_THRESHOLD, kLargest);
  mallopt(M_TRIM_THRESHOLD, 2 * kLargest);
}

// A report of megabytes goes out in a few dozen writes rather than hundreds.
void bufferStandardOutput() {
  static char buffer[64 * 1024];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

// --help and --version take nothing after them: "ovalbook-cli --version --bogus" is a mistake
// to point out, not a question to answer.
int answerHelpOrVersion(const std::vector<std::string>& words) {
  using namespace ovalbook::cli;
  if (words.size() > 1)
    return usageError("", words[0] + " takes nothing after it, not \"" + words[1] + "\"");
  if (words[0] == "--help" || words[0] == "-h")
    printUsage(std::cout);
  else
    std::cout << "ovalbook-cli " << ovalbook::kProgramVersion << "\n";
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ovalbook::cli;
  // First, before any other thread: the signals that end a command are the watch's to take.
  TerminationWatch::start();
  keepFreedMemoryForReuse();
  if (isatty(STDOUT_FILENO))
    showControlsOnTerminal();
  else
    bufferStandardOutput();
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) {
    printUsage(std::cerr);
    return finishStandardOutput(kExitUsage);
  }
  if (words[0] == "--help" || words[0] == "-h" || words[0] == "--version" || words[0] == "-v")
    return finishStandardOutput(answerHelpOrVersion(words));
  for (const Command& c : kCommands) {
    if (words[0] != c.name) continue;
    // The commands with options of their own answer --help themselves; the others have only
    // their one usage line to give.
    const bool ownHelp = c.run == runReport || c.run == runSite || c.run == runMatchReport ||
                         c.run == runExport || c.run == runConvert || c.run == runImport;
    if (!ownHelp && words.size() == 2 && (words[1] == "--help" || words[1] == "-h")) {
      std::cout << "usage: ovalbook-cli " << c.usage << "\n";
      return finishStandardOutput(kExitOk);
    }
    return runCommand([&] { return c.run(Args(words.begin() + 1, words.end())); });
  }
  return finishStandardOutput(usageError("", "unknown command \"" + words[0] + "\""));
}
