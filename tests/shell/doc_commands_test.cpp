// The file commands' questions, and that a Yes to "save the changes?" never loses work.

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>

#include "shell/doc_commands.h"
#include "storage/file_messages.h"
#include "test_install.h"

using namespace kx;
using kxtest::ScriptedHost;
using kxtest::TempInstall;
namespace fs = std::filesystem;

namespace {

// Tests the file commands of DocumentCommands against a FakeUi and a ScriptedHost after start-up.
// FakeUi answers the save and open dialogs from its fields, counts calls, and logs commit,
// replace, new and open in order. The host supplies message answers in order and records each
// message with its ID, where 0 marks a composed text. Table-driven tests walk menu New, toolbar
// New and ConfirmClose through the modified, untitled, save and cancel paths, checking the IDs
// asked and whether unsaved work survives. Further tests check that every command commits the open
// editors first and that the window hears of a replacement only when one happens.
enum class Dialog { Cancel, Good, Bad };

// Stands in for the window; each override records what was asked so that tests can check both
// order and counts.
class FakeUi : public DocumentUi {
  public:
    explicit FakeUi(const TempInstall& install) : install_(install) {}
    // Cancel by default, so a save dialog yields no path unless a test sets Good or Bad.
    Dialog saveAnswer = Dialog::Cancel;
    // Empty by default, so the open dialog counts as cancelled.
    std::optional<std::string> openAnswer;
    std::vector<std::string> proposed;
    int openDialogs = 0, closeAll = 0, newDocs = 0, loaded = 0, saved = 0;
    // The open editors: whether one refuses the value being typed, and what committing a
    // value still being typed does to the document.
    bool editorRefuses = false;
    std::function<void()> typing;
    // What the commands asked of the window, in order: "commit", "replace", "new", "open".
    std::vector<std::string> events;

    // A refusal returns before the typed value is applied; otherwise typing runs once and is
    // cleared by exchange, so a second commit changes nothing.
    bool commitOpenEditors() override {
        events.push_back("commit");
        if (editorRefuses) return false;
        if (typing) std::exchange(typing, nullptr)();
        return true;
    }
    void beforeDocumentReplaced() override { events.push_back("replace"); }

    std::optional<std::string> chooseOpenFile() override {
        ++openDialogs;
        events.push_back("open");
        return openAnswer;
    }
    std::optional<std::string> chooseSaveFile(const std::string& p) override {
        proposed.push_back(p);
        switch (saveAnswer) {
        case Dialog::Cancel:
            return std::nullopt;
        case Dialog::Good:
            return goodPath();
        case Dialog::Bad:
            // A path inside a folder that does not exist, so the write fails with FolderMissing,
            // as one test checks.
            return (install_.root / "no such folder" / "x.dat").string();
        }
        // Reached only for a value outside the three enumerators.
        return std::nullopt;
    }
    void closeAllWindows() override { ++closeAll; }
    void loadNewDoc() override {
        ++newDocs;
        events.push_back("new");
    }
    void documentLoaded() override { ++loaded; }
    void documentSaved() override { ++saved; }
    // Its folder is created in SetUp, so a save here can succeed.
    std::string goodPath() const { return (install_.root / "saved" / "radio.dat").string(); }

  private:
    // Held by reference; the fixture declares install before ui, so the installation outlives it.
    const TempInstall& install_;
};

class DocCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        install.setup({{"IsFirstRun", "0"}, {"CurrentLanguage", "1"}});
        fs::create_directories(install.root / "saved");
        RunStartUp(ctx, StartUpEnvironment{});
        // Messages from start-up are cleared so that each test counts only its own.
        host.asked.clear();
    }
    void modify() {
        // Adding 7 makes the tone differ from the saved one, which the assertion confirms.
        ctx.document.RadioData.CHList[0].RxTone =
            static_cast<Integer>(ctx.document.RadioData.CHList[0].RxTone + 7);
        ASSERT_TRUE(ctx.document.IsDataChanged());
    }
    // Gives the document a path and clears IsNewDocument, so Save takes the titled route with no
    // dialog.
    void titled(const std::string& path) {
        ctx.document.DocFileName = path;
        ctx.document.IsNewDocument = false;
    }

    // Declaration order matters: ctx is built from host and install, and commands from ctx and ui,
    // so these must come first.
    TempInstall install;
    ScriptedHost host;
    AppContext ctx{host, install.program.string()};
    FakeUi ui{install};
    DocumentCommands commands{ctx, ui};
};

struct NewCase {
    const char* name;
    bool modified;
    bool untitled;
    // Answers fed to the host in order, one for each question.
    std::vector<MsgAnswer> answers;
    Dialog saveDialog;
    // IDs of the questions expected, in order; 0 marks a composed failure message.
    std::vector<int> expectedIds;
    bool expectNewDoc;
    bool expectSaveDialog;
};
// Test logs name a case by its name, not by its bytes.
inline void PrintTo(const NewCase& c, std::ostream* os) {
    *os << c.name;
}

class MenuNew : public DocCommands, public ::testing::WithParamInterface<NewCase> {};

TEST_P(MenuNew, QuestionsAndOutcome) {
    const NewCase& c = GetParam();
    if (c.modified) modify();
    // The titled path sits in a folder that does not exist, so a titled save fails, as
    // YesTitledSaveFails expects.
    if (!c.untitled) titled((install.root / "missing folder" / "radio.dat").string());
    host.answers.assign(c.answers.begin(), c.answers.end());
    ui.saveAnswer = c.saveDialog;
    commands.NewFromMenu();
    EXPECT_EQ(host.ids(), c.expectedIds);
    EXPECT_EQ(ui.newDocs, c.expectNewDoc ? 1 : 0);
    EXPECT_EQ(ui.proposed.size(), c.expectSaveDialog ? 1u : 0u);
    // A cancelled New must leave a modified document still modified.
    if (!c.expectNewDoc && c.modified) {
        EXPECT_TRUE(ctx.document.IsDataChanged()); // nothing lost
    }
}

// A failed save's message (composed: ID 0) names the file and says why.
const NewCase kNewCases[] = {
    {"Unmodified", false, true, {MsgAnswer::Ok}, Dialog::Cancel, {9026}, true, false},
    {"UnmodifiedCancelled", false, true, {MsgAnswer::Cancel}, Dialog::Cancel, {9026}, false, false},
    // Cancel to 9006 cancels New: no further question, nothing discarded.
    {"Cancel", true, true, {MsgAnswer::Cancel}, Dialog::Cancel, {9006}, false, false},
    {"NoThenOk", true, true, {MsgAnswer::No, MsgAnswer::Ok}, Dialog::Cancel, {9006, 9026}, true, false},
    {"NoThenCancel",
     true,
     true,
     {MsgAnswer::No, MsgAnswer::Cancel},
     Dialog::Cancel,
     {9006, 9026},
     false,
     false},
    // An untitled document is saved under a name the user picks, never as "new.dat" here.
    {"YesUntitledDialogCancelled", true, true, {MsgAnswer::Yes}, Dialog::Cancel, {9006}, false, true},
    {"YesUntitledSaved", true, true, {MsgAnswer::Yes, MsgAnswer::Ok}, Dialog::Good, {9006, 9026}, true, true},
    // A save that fails cancels the new document.
    {"YesUntitledSaveFails", true, true, {MsgAnswer::Yes}, Dialog::Bad, {9006, 0}, false, true},
    {"YesTitledSaveFails", true, false, {MsgAnswer::Yes}, Dialog::Cancel, {9006, 0}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, MenuNew, ::testing::ValuesIn(kNewCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The toolbar button starts over without the 9026 confirmation, but never throws away
// unsaved work unasked.
class ToolbarNew : public DocCommands, public ::testing::WithParamInterface<NewCase> {};

TEST_P(ToolbarNew, QuestionsAndOutcome) {
    const NewCase& c = GetParam();
    if (c.modified) modify();
    // Here the titled path is writable, so YesTitledSaved can succeed.
    if (!c.untitled) titled(ui.goodPath());
    host.answers.assign(c.answers.begin(), c.answers.end());
    ui.saveAnswer = c.saveDialog;
    commands.NewFromToolbar();
    EXPECT_EQ(host.ids(), c.expectedIds);
    EXPECT_EQ(ui.newDocs, c.expectNewDoc ? 1 : 0);
    EXPECT_EQ(ui.proposed.size(), c.expectSaveDialog ? 1u : 0u);
    if (!c.expectNewDoc) {
        EXPECT_TRUE(ctx.document.IsDataChanged()); // nothing lost
    }
    // Where Yes led to a new document, the save must already have produced the file.
    if (!c.answers.empty() && c.answers[0] == MsgAnswer::Yes && c.expectNewDoc) {
        EXPECT_TRUE(fs::exists(ui.goodPath()));
    }
}

// Unlike menu New, no 9026 question follows. An unmodified document asks nothing, No goes straight
// to a new one, and the titled Yes row has one answer and expects only 9006.
const NewCase kToolbarNewCases[] = {
    {"Unmodified", false, true, {}, Dialog::Cancel, {}, true, false},
    {"ModifiedCancel", true, true, {MsgAnswer::Cancel}, Dialog::Cancel, {9006}, false, false},
    {"ModifiedNo", true, true, {MsgAnswer::No}, Dialog::Cancel, {9006}, true, false},
    {"YesUntitledDialogCancelled", true, true, {MsgAnswer::Yes}, Dialog::Cancel, {9006}, false, true},
    {"YesUntitledSaveFails", true, true, {MsgAnswer::Yes}, Dialog::Bad, {9006, 0}, false, true},
    {"YesUntitledSaved", true, true, {MsgAnswer::Yes}, Dialog::Good, {9006}, true, true},
    {"YesTitledSaved", true, false, {MsgAnswer::Yes}, Dialog::Cancel, {9006}, true, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ToolbarNew, ::testing::ValuesIn(kToolbarNewCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An untitled Save opens the dialog with new.dat as the proposal and asks no question; the chosen
// path then becomes the document's name.
TEST_F(DocCommands, SaveUntitledGoesToTheDialogProposingNewDat) {
    ui.saveAnswer = Dialog::Good;
    EXPECT_TRUE(commands.Save());
    EXPECT_TRUE(host.asked.empty());
    EXPECT_EQ(ui.proposed, std::vector<std::string>{"new.dat"});
    EXPECT_TRUE(fs::exists(ui.goodPath()));
    EXPECT_EQ(ctx.document.DocFileName, ui.goodPath());
    EXPECT_FALSE(ctx.document.IsNewDocument);
    EXPECT_EQ(ui.saved, 1);
}

// A titled Save asks before overwriting; Cancel writes nothing and returns false, Ok writes the
// file, and neither case opens a dialog.
TEST_F(DocCommands, SaveTitledAsksWithTheQuotedBareName) {
    const std::string path = (install.root / "saved" / "radio.dat").string();
    titled(path);
    host.answers = {MsgAnswer::Cancel, MsgAnswer::Ok};
    EXPECT_FALSE(commands.Save());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(commands.Save());
    ASSERT_EQ(host.asked.size(), 2u);
    EXPECT_EQ(host.asked[0].text, "\"radio.dat\": overwrite?");
    EXPECT_EQ(host.asked[0].buttons, MsgButtons::OkCancel);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(ui.proposed.empty());
}

// The failure message matches WriteProblemText for FolderMissing and starts with the full path and
// CRLF, while the document keeps its old name.
TEST_F(DocCommands, FailedSaveAsKeepsTheOldNameAndSaysWhyTheFileWasNotWritten) {
    titled("/somewhere/old.dat");
    ui.saveAnswer = Dialog::Bad;
    EXPECT_FALSE(commands.SaveAs());
    EXPECT_EQ(ui.proposed, std::vector<std::string>{"/somewhere/old.dat"});
    EXPECT_EQ(ctx.document.DocFileName, "/somewhere/old.dat");
    EXPECT_FALSE(ctx.document.IsNewDocument);
    const std::string bad = (install.root / "no such folder" / "x.dat").string();
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_EQ(host.asked[0].text, WriteProblemText(ctx.language, bad, FileError::FolderMissing));
    EXPECT_EQ(host.asked[0].text.rfind(bad + "\r\n", 0), 0u);
}

// With the default Cancel dialog, Yes to the changes question makes the save fail, so Open stops
// before its own dialog and before closing any window.
TEST_F(DocCommands, OpenAfterUnsavedYesCancelledDoesNotOpen) {
    modify();
    host.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(commands.Open());
    EXPECT_EQ(ui.openDialogs, 0);
    EXPECT_EQ(ui.closeAll, 0);
    // Cancel stops Open as well, and the change is kept.
    host.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(commands.Open());
    EXPECT_EQ(ui.openDialogs, 0);
    EXPECT_TRUE(ctx.document.IsDataChanged());
}

TEST_F(DocCommands, OpenLoadsAFileAndAFailureKeepsTheName) {
    // A file to open: the current document saved under a name.
    ui.saveAnswer = Dialog::Good;
    ASSERT_TRUE(commands.SaveAs());
    // Making the document untitled again lets the checks below see the name that Open sets.
    ctx.document.DocFileName = "new.dat";
    ctx.document.IsNewDocument = true;

    ui.openAnswer = std::nullopt; // cancelled dialog: nothing happens
    EXPECT_FALSE(commands.Open());
    EXPECT_EQ(ui.closeAll, 0);

    ui.openAnswer = ui.goodPath();
    EXPECT_TRUE(commands.Open());
    // A successful Open closes all windows once and reports the load.
    EXPECT_EQ(ui.closeAll, 1);
    EXPECT_EQ(ui.loaded, 1);
    EXPECT_EQ(ctx.document.DocFileName, ui.goodPath());
    EXPECT_FALSE(ctx.document.IsNewDocument);

    const std::string broken = (install.root / "saved" / "short.dat").string();
    // A file too short to load fails; the document keeps the last good name, and loaded stays 1.
    TempInstall::write(broken, "too short");
    ui.openAnswer = broken;
    EXPECT_FALSE(commands.Open());
    EXPECT_EQ(ui.loaded, 1);
    EXPECT_EQ(ctx.document.DocFileName, ui.goodPath());
    EXPECT_FALSE(host.asked.empty()); // the loader said why
}

TEST_F(DocCommands, AnOpenedFileThatWasRepairedSaysSoAndIsNotDiscardedUnasked) {
    // a saved document with one tone no radio has
    ui.saveAnswer = Dialog::Good;
    // A tone of 400 is saved here and comes back repaired to 0 when the file is opened.
    ctx.document.RadioData.CHList[0].RxTone = 400;
    ASSERT_TRUE(commands.SaveAs());
    // InitNewData resets the document so the opened values come only from the file.
    ctx.document.InitNewData();
    host.asked.clear();

    ui.openAnswer = ui.goodPath();
    ASSERT_TRUE(commands.Open());
    ASSERT_EQ(host.asked.size(), 1u); // one message lists what was repaired
    // The report starts with the path and CRLF and offers only Ok.
    EXPECT_EQ(host.asked[0].text.rfind(ui.goodPath() + "\r\n", 0), 0u) << host.asked[0].text;
    EXPECT_EQ(host.asked[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(ctx.document.RadioData.CHList[0].RxTone, 0);

    // the repair is a change: New asks before it discards it
    host.asked.clear();
    host.answers = {MsgAnswer::Cancel};
    commands.NewFromToolbar();
    EXPECT_EQ(host.ids(), std::vector<int>{9006});
    EXPECT_EQ(ui.newDocs, 0);
}

struct CloseCase {
    const char* name;
    bool untitled;
    std::vector<MsgAnswer> answers;
    Dialog saveDialog;
    // Whether ConfirmClose should allow the close.
    bool expectClose;
};
// Test logs name a case by its name, not by its bytes.
inline void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class CloseQuestion : public DocCommands, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestion, ModifiedDocument) {
    const CloseCase& c = GetParam();
    modify();
    // Titled cases use a writable path, so the overwrite question decides the outcome.
    if (!c.untitled) titled((install.root / "saved" / "titled.dat").string());
    host.answers.assign(c.answers.begin(), c.answers.end());
    ui.saveAnswer = c.saveDialog;
    EXPECT_EQ(commands.ConfirmClose(), c.expectClose);
    // Every case starts with the changes question.
    EXPECT_EQ(host.ids().front(), 9006);
}

// Yes on a titled document is followed by the overwrite question; Cancel there keeps the window
// open.
const CloseCase kCloseCases[] = {
    {"Cancel", true, {MsgAnswer::Cancel}, Dialog::Cancel, false},
    {"No", true, {MsgAnswer::No}, Dialog::Cancel, true},
    {"YesUntitledDialogCancelled", true, {MsgAnswer::Yes}, Dialog::Cancel, false},
    {"YesUntitledSaveFails", true, {MsgAnswer::Yes}, Dialog::Bad, false},
    {"YesUntitledSaved", true, {MsgAnswer::Yes}, Dialog::Good, true},
    {"YesTitledOverwriteCancelled", false, {MsgAnswer::Yes, MsgAnswer::Cancel}, Dialog::Cancel, false},
    {"YesTitledSaved", false, {MsgAnswer::Yes, MsgAnswer::Ok}, Dialog::Cancel, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, CloseQuestion, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every file command first has the open editors commit what is being typed.
struct HookCase {
    const char* name;
    // Calls one DocumentCommands entry point and ignores its result.
    std::function<void(DocumentCommands&)> run;
};
inline void PrintTo(const HookCase& c, std::ostream* os) {
    *os << c.name;
}

class EditorCommit : public DocCommands, public ::testing::WithParamInterface<HookCase> {};

TEST_P(EditorCommit, ARefusedValueStopsTheCommandBeforeAnythingElse) {
    modify();
    ui.editorRefuses = true;
    ui.saveAnswer = Dialog::Good;
    // Answers are queued so that any question wrongly asked would go ahead; the refusal must stop
    // everything, leaving only the commit event and no messages.
    host.answers = {MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::Ok};
    GetParam().run(commands);
    EXPECT_EQ(ui.events, std::vector<std::string>{"commit"});
    EXPECT_TRUE(host.asked.empty());
    EXPECT_TRUE(ui.proposed.empty());
    EXPECT_EQ(ui.newDocs, 0);
    EXPECT_TRUE(ctx.document.IsDataChanged());
}

TEST_P(EditorCommit, AValueBeingTypedCountsAsAChange) {
    // unmodified until the editor commits the value in it
    ui.typing = [this] { ctx.document.RadioData.CHList[0].RxTone = 5; };
    titled((install.root / "saved" / "typed.dat").string());
    // Cancel answers keep each command from going past its first question.
    host.answers = {MsgAnswer::Cancel, MsgAnswer::Cancel};
    ui.saveAnswer = Dialog::Cancel;
    GetParam().run(commands);
    ASSERT_FALSE(ui.events.empty());
    EXPECT_EQ(ui.events.front(), "commit");
    ASSERT_FALSE(host.asked.empty());
    // the question about the changes, or for Save the overwrite question
    EXPECT_TRUE(host.asked[0].id == 9006 || host.asked[0].text.find("typed.dat") != std::string::npos);
    EXPECT_EQ(ctx.document.RadioData.CHList[0].RxTone, 5);
}

const HookCase kHookCases[] = {
    {"MenuNew", [](DocumentCommands& c) { c.NewFromMenu(); }},
    {"ToolbarNew", [](DocumentCommands& c) { c.NewFromToolbar(); }},
    {"Open", [](DocumentCommands& c) { c.Open(); }},
    {"Save", [](DocumentCommands& c) { c.Save(); }},
    {"ConfirmClose", [](DocumentCommands& c) { c.ConfirmClose(); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, EditorCommit, ::testing::ValuesIn(kHookCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocCommands, SaveAsCommitsTheEditorsFirstAndSavesTheTypedValue) {
    ui.typing = [this] { ctx.document.RadioData.CHList[0].RxTone = 9; };
    ui.saveAnswer = Dialog::Good;
    // SaveAs commits the typed 9 before writing, so SavedData holds it and the document reads as
    // unchanged.
    ASSERT_TRUE(commands.SaveAs());
    EXPECT_EQ(ui.events.front(), "commit");
    EXPECT_FALSE(ctx.document.IsDataChanged()); // the typed value went into the file
    EXPECT_EQ(ctx.document.SavedData.CHList[0].RxTone, 9);
}

TEST_F(DocCommands, TheWindowHearsRightBeforeTheDocumentIsReplaced) {
    const struct {
        const char* name;
        std::vector<MsgAnswer> answers;
        std::function<void(DocumentCommands&)> run;
        std::vector<std::string> events;
    } cases[] = {
        {"menu New",
         {MsgAnswer::Ok},
         [](DocumentCommands& c) { c.NewFromMenu(); },
         {"commit", "replace", "new"}},
        {"menu New cancelled", {MsgAnswer::Cancel}, [](DocumentCommands& c) { c.NewFromMenu(); }, {"commit"}},
        {"toolbar New", {}, [](DocumentCommands& c) { c.NewFromToolbar(); }, {"commit", "replace", "new"}},
        {"Open", {}, [](DocumentCommands& c) { c.Open(); }, {"commit", "open", "replace"}},
        {"Open cancelled", {}, [](DocumentCommands& c) { c.Open(); }, {"commit", "open"}},
    };
    // After SaveAs the document is unchanged, so no changes question is asked and menu New asks
    // only 9026.
    ui.saveAnswer = Dialog::Good;
    ASSERT_TRUE(commands.SaveAs()); // a file to open
    for (const auto& c : cases) {
        ui.events.clear();
        host.answers.assign(c.answers.begin(), c.answers.end());
        // Only the case named Open gets a path; Open cancelled gets none and must not replace the
        // document.
        ui.openAnswer =
            std::string(c.name) == "Open" ? std::optional<std::string>(ui.goodPath()) : std::nullopt;
        c.run(commands);
        // replace comes after commit and right before new for New, after the dialog for Open, and
        // never when the command is cancelled.
        EXPECT_EQ(ui.events, c.events) << c.name;
    }
}

TEST_F(DocCommands, UnmodifiedDocumentClosesWithoutQuestion) {
    // An unmodified document closes without a question.
    EXPECT_TRUE(commands.ConfirmClose());
    EXPECT_TRUE(host.asked.empty());
}

} // namespace
