#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "store/database_file.h"
#include "store/formatting.h"
#include "tests/support/cli_runner.h"
#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::CliRun;
using testing::DatabaseBuilder;
using testing::PlayerSpec;
using testing::TempFolder;

CliRun cli(const std::string& args) {
  return testing::runCli(args);
}
std::string readFile(const std::string& path) {
  return testing::readFileBytes(path);
}

// A title typed on the command line is UTF-8: a new database keeps it as it is, one of the older
// kind refuses a letter it cannot hold, and neither takes a title too long for its 40 bytes;
// a refused command writes nothing.
TEST(CliTextEncoding, NewStoresTheTitleOrRefusesItBeforeWritingAnything) {
  TempFolder f;
  const std::string kowhai = "'K\xC5\x8Dwhai Rugby Club'";
  struct Case {
    std::string options;
    int status;
    std::string infoOrError;
  };
  const Case cases[] = {
      {"--title " + kowhai, 0,
       "Title: K\xC5\x8Dwhai Rugby Club\nVersion: 2.3\nText encoding: utf-8\n"},
      // info shows the title as stored, as the reports write it
      {"--title 'Caf\xC3\xA9' --encoding windows-1252", 0,
       "Title: Caf\xE9\nVersion: 2.3\nText encoding: windows-1252\n"},
      {"--title " + kowhai + " --encoding windows-1252", 2,
       "\"\xC5\x8D\", which this database cannot store"},
      // 38 bytes and a two-byte letter fill the 40 exactly; one more is refused.
      {"--title " + std::string(38, 'a') + "\xC4\x81", 0, "Text encoding: utf-8"},
      {"--title " + std::string(39, 'a') + "\xC4\x81", 2,
       "The title is too long: it takes 41 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const std::string file = f.file("new.obd");
    std::remove(file.c_str());
    const CliRun made = cli("new " + file + " " + c.options);
    EXPECT_EQ(made.status, c.status) << made.err;
    if (c.status == 0) {
      EXPECT_NE(cli("info " + file).out.find(c.infoOrError), std::string::npos);
    } else {
      EXPECT_NE(made.err.find(c.infoOrError), std::string::npos) << made.err;
      EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written";
    }
  }
}

// A Windows-1252 file whose 25-byte last name grows past its field in UTF-8, and a UTF-8 file
// with a macron that Windows-1252 cannot hold.
TEST(CliTextEncoding, ConvertWritesOnlyWhatItMayAndListsWhatStopsIt) {
  DatabaseBuilder codePage(false, TextEncoding::Windows1252);
  codePage.club("K\xF6ln");
  codePage.player(
      PlayerSpec{.reportName = "Z M\xFCller", .lastName = "M\xFC" + std::string(23, 'l')});
  const std::string longName = codePage.save("long.obd");
  DatabaseBuilder utf8(false, TextEncoding::Utf8);
  utf8.club("K\xC5\x8Dwhai");
  const std::string macron = utf8.save("macron.obd");
  struct Case {
    std::string file, options;
    int status;
    bool written;
    std::string shown;  // on standard output, else on standard error
  };
  const Case cases[] = {
      {longName, "--to utf-8", 1, false, "agree to shorten them"},
      {longName, "--to utf-8 --shorten --dry-run", 0, false,
       "M\xC3\xBC" + std::string(23, 'l') + "\"  too long, shortened to \"M\xC3\xBC" +
           std::string(22, 'l') + "\""},
      {macron, "--to windows-1252 --shorten", 1, false,
       "Clubs      1       Name                  7>6     40     \"K\xC5\x8Dwhai\"  cannot be "
       "stored: \xC5\x8D"},
      {macron, "--to utf-8", 0, false, "0 texts change"},
      {longName, "--to utf-8 --shorten", 0, true, "Players    1       Last Name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + c.options);
    const std::string before = readFile(c.file);
    const CliRun run = cli("convert " + c.file + " " + c.options);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE((run.out + run.err).find(c.shown), std::string::npos) << run.out << run.err;
    EXPECT_EQ(readFile(c.file) != before, c.written);
  }
  const CliRun info = cli("info " + longName);
  EXPECT_NE(info.out.find("Text encoding: utf-8"), std::string::npos);
  EXPECT_EQ(cli("convert " + longName + " --to latin-1").status, 1);
}

}  // namespace
}  // namespace ovalbook
