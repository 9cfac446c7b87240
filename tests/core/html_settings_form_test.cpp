/*
 * Checks the HTML settings form without any window: a form is built from a header record, its
 * fields are changed as a user would change them, and apply writes them back to the database. The
 * tests cover what a form shows on opening, how values are cut, padded or masked on their way into
 * the record, and the answers to single events such as leaving a field or browsing for a file.
 * Edits stay in the form until apply. Consent for comment markup takes a separate call,
 * confirmComment, which records it in a store rather than in the database.
 */
#include "report/html_settings_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/database_builder.h"

namespace ovalbook {
namespace {

using testing::DatabaseBuilder;
using Form = HtmlSettingsForm;

// The text as a fixed-width field holds it, filled up with blanks. It must not be longer than
// width: the subtraction is unsigned and would wrap to a huge count.
std::string padded(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

TEST(HtmlSettingsFormOpen, ShowsANewDatabase) {
  DatabaseBuilder b;
  Form form(b.header());
  EXPECT_EQ(form.fonts(),
            (std::vector<std::string>{"Arial", "Courier New", "Garamond", "Geneva", "Helvetica",
                                      "Sans-serif", "Tahoma", "Verdana"}));
  EXPECT_EQ(form.fontText, "Arial");
  // The choice is a zero-based index into fonts(), so 0 is Arial.
  EXPECT_EQ(form.fontChoice(), 0);
  EXPECT_EQ(form.colour(Form::Background), 0xFFFFFFu);
  EXPECT_EQ(form.colour(Form::Link), 0xFF0000u);
  EXPECT_EQ(form.colour(Form::HeadingBack), 0x0188EEu);
  EXPECT_EQ(form.colour(Form::TableText), 0u);
  EXPECT_FALSE(form.largeCharts);
  EXPECT_EQ(form.authorName, "");
  EXPECT_EQ(form.destinationDirectory, "");
}

TEST(HtmlSettingsFormOpen, AnUnlistedFontBecomesAnExtraEntry) {
  DatabaseBuilder b;
  b.header().setHtmlFont("Comic Sans");
  Form form(b.header());
  // The eight standard fonts plus the one from the database, which goes last at index 8. It keeps
  // the blanks that fill its stored width of 14.
  ASSERT_EQ(form.fonts().size(), 9u);
  EXPECT_EQ(form.fonts().back(), padded("Comic Sans", 14));
  EXPECT_EQ(form.fontChoice(), 8);
}

TEST(HtmlSettingsFormOpen, ColoursLoseTheirHighBits) {
  DatabaseBuilder b;
  b.header().setHtmlTableBack2Colour(0x7F123456);
  // As 32 bits, -1 is 0xFFFFFFFF; keeping the low 24 leaves 0xFFFFFF. In the same way 0x7F123456
  // becomes 0x123456.
  b.header().setHtmlLinkColour(-1);
  Form form(b.header());
  EXPECT_EQ(form.colour(Form::TableBack2), 0x123456u);
  EXPECT_EQ(form.colour(Form::Link), 0xFFFFFFu);
  // Applying without an edit still rewrites the colours, so the high bits are gone from the record
  // as well as from the form.
  form.apply(b.db());
  EXPECT_EQ(b.header().htmlTableBack2Colour(), 0x123456);
  EXPECT_EQ(b.header().htmlLinkColour(), 0xFFFFFF);
}

TEST(HtmlSettingsFormApply, StoresEveryFieldCutToItsWidth) {
  DatabaseBuilder b;
  Form form(b.header());
  // One character more than the field holds; the x is lost when stored.
  form.filePrefix = "ovbx";
  form.authorName = "Pat Statto";
  form.authorEmail = "pat@club.example";
  form.homePageUrl = "http://club.example/";
  // The first part is 18 characters, line break included, so the whole is 318 and the stored
  // comment ends after 232 of the 300 exclamation marks.
  form.comment = "Line one\r\nLine two" + std::string(300, '!');
  form.headerFile = "/home/pat/header.txt";
  form.backgroundImageUrl = "grass.jpg";
  form.fontText = "A very long font name";
  form.largeCharts = true;
  // The top byte is set on purpose here: the record must end up with 0x00FF10.
  form.changeColour(Form::HeadingText, 0xFF00FF10);
  form.changeColour(Form::TableBack3, 0x00AA00);
  form.apply(b.db());
  const HeaderRecord& h = b.header();
  EXPECT_EQ(h.htmlFilePrefix(), "ovb");
  EXPECT_EQ(h.htmlAuthorName(), padded("Pat Statto", 100));
  EXPECT_EQ(h.htmlAuthorEmail(), padded("pat@club.example", 100));
  EXPECT_EQ(h.htmlHomePageUrl(), padded("http://club.example/", 100));
  EXPECT_EQ(h.htmlComment(), form.comment.substr(0, 250));
  EXPECT_EQ(h.htmlHeaderFile(), padded("/home/pat/header.txt", 150));
  EXPECT_EQ(h.htmlBackgroundImageUrl(), padded("grass.jpg", 100));
  EXPECT_EQ(h.htmlFont(), "A very long fo");
  EXPECT_EQ(h.htmlLargeCharts(), 1);
  EXPECT_EQ(h.htmlHeadingTextColour(), 0x00FF10);
  EXPECT_EQ(h.htmlTableBack3Colour(), 0x00AA00);
  EXPECT_TRUE(b.db().databaseModified);

  // A form opened on the stored record sees the font already cut to 14 characters. That name is
  // not in the standard list, so it comes back as the extra last entry.
  Form again(h);
  EXPECT_EQ(again.fontText, "A very long fo");
  EXPECT_EQ(again.fonts().back(), "A very long fo");
  EXPECT_TRUE(again.largeCharts);
}

TEST(HtmlSettingsFormApply, ConfirmingUnchangedStillMarksModified) {
  DatabaseBuilder b;
  // A copy, not a reference: apply changes the header in place, and the comparisons below need the
  // state from before.
  HeaderRecord before = b.header();
  Form(b.header()).apply(b.db());
  EXPECT_TRUE(b.db().databaseModified);
  // Never-set text fields are now blank instead of zero bytes; everything else is as it was.
  EXPECT_EQ(b.header().htmlAuthorName(), std::string(100, ' '));
  EXPECT_EQ(b.header().htmlFont(), before.htmlFont());
  EXPECT_EQ(b.header().htmlLinkColour(), before.htmlLinkColour());
  EXPECT_EQ(b.header().htmlLargeCharts(), 0);
}

TEST(HtmlSettingsFormApply, DestinationFolderEndsWithASeparator) {
  struct Case {
    std::string typed;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"/home/pat/web", "/home/pat/web/"},
      {"/home/pat/web/", "/home/pat/web/"},
      {"C:\\web\\", "C:\\web\\"},
      {"", ""},
      {"   ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed [" + c.typed + "]");
    DatabaseBuilder b;
    Form form(b.header());
    form.destinationDirectory = c.typed;
    form.apply(b.db());
    EXPECT_EQ(b.header().htmlDestinationDirectory(), padded(c.stored, 100));
  }
}

TEST(HtmlSettingsFormEvents, AuthorEmailWithoutAtIsOnlyWarnedAbout) {
  DatabaseBuilder b;
  Form form(b.header());
  // An empty address is accepted without a warning; only a filled one without an @ gets it. The
  // check goes no further, as pat@club passes below.
  EXPECT_FALSE(form.leaveAuthorEmail());
  form.authorEmail = "pat.club.example";
  auto warning = form.leaveAuthorEmail();
  ASSERT_TRUE(warning);
  EXPECT_EQ(warning->text, "The Author Email field should be in the form of name@ispname");
  EXPECT_EQ(warning->icon, MessageIcon::Warning);
  form.authorEmail = "pat@club";
  EXPECT_FALSE(form.leaveAuthorEmail());
}

TEST(HtmlSettingsFormEvents, HeaderFileBrowseAndEdit) {
  DatabaseBuilder b;
  Form form(b.header());
  FileDialogRequest request = form.headerFileRequest();
  EXPECT_EQ(request.title, "Select Header File");
  EXPECT_EQ(request.filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
  EXPECT_FALSE(form.headerFileToEdit());
  // No value is what a cancelled dialog hands over, and it must leave the field as it was.
  form.chooseHeaderFile(std::nullopt);
  EXPECT_EQ(form.headerFile, "");
  form.chooseHeaderFile("/tmp/my header.txt");
  EXPECT_EQ(form.headerFile, "/tmp/my header.txt");
  form.headerFile = "/tmp/my header.txt   ";
  // Trailing blanks are dropped for the editor, while the blank inside the file name stays.
  EXPECT_EQ(form.headerFileToEdit(), "/tmp/my header.txt");
}

TEST(HtmlSettingsFormEvents, PreviewFollowsTheColourBoxes) {
  DatabaseBuilder b;
  Form form(b.header());
  form.changeColour(Form::HeadingBack, 0x112233);
  form.changeColour(Form::Link, 0x0000FF);
  form.changeColour(Form::Background, 0x445566);
  // The lines are built from the form's current colours, so the changes above show without apply.
  auto lines = form.preview();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], (Form::PreviewLine{" Heading", 20, true, false, 0, 0x112233u}));
  EXPECT_EQ(lines[4].text, " Linked Table Text ");
  EXPECT_TRUE(lines[4].underline);
  EXPECT_EQ(lines[4].textColour, 0x0000FFu);
  EXPECT_EQ(lines[4].backColour, 0xD0D0D0u);
  EXPECT_EQ(lines[6].text, "Normal Page Text");
  // Plain page text has no back colour of its own; the page background, checked next, shows behind
  // it.
  EXPECT_FALSE(lines[6].backColour);
  EXPECT_EQ(form.previewBackground(), 0x445566u);
  EXPECT_EQ(b.header().htmlHeadingBackColour(), 0x0188EE);  // nothing stored yet
}

// "Copy this comment into pages as HTML" beside the comment box: it shows what the user allowed
// for the comment, and OK remembers it as the header file's confirmation does. Markup the user
// types is his own; markup that came with the database waits for his tick.
TEST(HtmlSettingsFormEvents, CommentAsHtmlShowsAndRecordsTheConsent) {
  const std::string script = "Stats<script>alert(1)</script>";
  struct Case {
    const char* what;
    std::string opened;          // the database's comment
    std::optional<bool> before;  // what the user had answered for it
    void (*change)(Form&);
    bool shownTicked;            // the box as the dialog opens
    bool offered;                // the box as OK is pressed
    std::optional<bool> answer;  // remembered for the comment as stored
  };
  // The rows differ in who brought the markup. Typing markup into a comment that opened plain
  // ticks the box by itself, while markup that came with the database stays undecided until the
  // user ticks it, even after he edits around it. An undecided comment leaves no answer at all,
  // which is different from a remembered no. Without markup the box is not offered, and a tick on
  // it records nothing.
  const std::vector<Case> cases = {
      {"from the database, untouched", script, std::nullopt, [](Form&) {}, false, true,
       std::nullopt},
      {"from the database, ticked", script, std::nullopt,
       [](Form& f) { f.chooseCommentAsHtml(true); }, false, true, true},
      {"allowed before, cleared", script, true, [](Form& f) { f.chooseCommentAsHtml(false); }, true,
       true, false},
      {"refused before, untouched", script, false, [](Form&) {}, false, true, false},
      {"markup typed into a plain comment", "Stats", std::nullopt,
       [](Form& f) { f.typeComment("Stats <b>bold</b>"); }, false, true, true},
      {"typed, then cleared", "", std::nullopt,
       [](Form& f) {
         f.typeComment("<b>");
         // Clearing the box is a decision that later typing must not undo: the second typeComment
         // would otherwise tick it again, and a yes would be stored instead of a no.
         f.chooseCommentAsHtml(false);
         f.typeComment("<b>bold</b>");
       },
       false, true, false},
      // Editing a stranger's markup is no tick.
      {"foreign markup edited", script, std::nullopt,
       [](Form& f) { f.typeComment("Our " + f.comment); }, false, true, std::nullopt},
      {"plain text: nothing to allow", "Kept by \"Pat\"", std::nullopt,
       [](Form& f) { f.chooseCommentAsHtml(true); }, false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DatabaseBuilder b;
    b.header().setHtmlComment(c.opened);
    HeaderFileConsentFile consent{std::filesystem::path()};
    // The earlier answer has to be in the store before the form is built, because the box is
    // compared straight after opening.
    if (c.before) consent.rememberComment(c.opened, *c.before);
    Form form(b.header(), &consent);
    EXPECT_EQ(form.commentAsHtml(), c.shownTicked);
    c.change(form);
    EXPECT_EQ(form.offersCommentAsHtml(), c.offered);
    form.apply(b.db());
    form.confirmComment(consent);
    ASSERT_TRUE(namedComment(b.header()));
    // The answer is kept under the text as stored, not as typed. If the two differed, a later
    // lookup with the database's comment would miss the answer.
    EXPECT_EQ(*namedComment(b.header()), form.storedComment());
    EXPECT_EQ(consent.commentAnswerFor(form.storedComment()), c.answer);
  }
}

TEST(HtmlSettingsFormEvents, BackgroundImageNoteSaysWhenPagesLeaveTheAddressOut) {
  struct Case {
    std::string address;
    bool noted;
  };
  // Relative names and http addresses pass. The javascript and data schemes are noted, and neither
  // capitals nor a leading blank hides the scheme.
  const std::vector<Case> cases = {
      {"", false},
      {"bg.jpg", false},
      {"http://x/y.jpg   ", false},
      {"javascript:alert(1)", true},
      {" JavaScript:alert(1)", true},
      {"data:image/png;base64,AAAA", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    DatabaseBuilder b;
    Form form(b.header());
    form.backgroundImageUrl = c.address;
    EXPECT_EQ(form.backgroundImageNote().has_value(), c.noted);
  }
}

}  // namespace
}  // namespace ovalbook
