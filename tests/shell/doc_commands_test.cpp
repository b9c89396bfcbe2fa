// The file commands' questions, and that a Yes to "save the changes?" never loses work.

#include <gtest/gtest.h>
#include <ostream>

#include "shell/doc_commands.h"
#include "test_install.h"

using namespace kx;
using kxtest::ScriptedHost;
using kxtest::TempInstall;
namespace fs = std::filesystem;

namespace {

enum class Dialog { Cancel, Good, Bad };

class FakeUi : public DocumentUi {
  public:
    explicit FakeUi(const TempInstall& install) : install_(install) {}
    Dialog saveAnswer = Dialog::Cancel;
    std::optional<std::string> openAnswer;
    std::vector<std::string> proposed;
    int openDialogs = 0, closeAll = 0, newDocs = 0, loaded = 0, saved = 0;

    std::optional<std::string> chooseOpenFile() override {
        ++openDialogs;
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
            return (install_.root / "no such folder" / "x.dat").string();
        }
        return std::nullopt;
    }
    void closeAllWindows() override { ++closeAll; }
    void loadNewDoc() override { ++newDocs; }
    void documentLoaded() override { ++loaded; }
    void documentSaved() override { ++saved; }
    std::string goodPath() const { return (install_.root / "saved" / "radio.dat").string(); }

  private:
    const TempInstall& install_;
};

class DocCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        install.setup({{"IsFirstRun", "0"}, {"CurrentLanguage", "1"}});
        fs::create_directories(install.root / "saved");
        RunStartUp(ctx, StartUpEnvironment{});
        host.asked.clear();
    }
    void modify() {
        ctx.document.RadioData.CHList[0].RxTone =
            static_cast<Integer>(ctx.document.RadioData.CHList[0].RxTone + 7);
        ASSERT_TRUE(ctx.document.IsDataChanged());
    }
    void titled(const std::string& path) {
        ctx.document.DocFileName = path;
        ctx.document.IsNewDocument = false;
    }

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
    std::vector<MsgAnswer> answers;
    Dialog saveDialog;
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
    if (!c.untitled) titled((install.root / "missing folder" / "radio.dat").string());
    host.answers.assign(c.answers.begin(), c.answers.end());
    ui.saveAnswer = c.saveDialog;
    commands.NewFromMenu();
    EXPECT_EQ(host.ids(), c.expectedIds);
    EXPECT_EQ(ui.newDocs, c.expectNewDoc ? 1 : 0);
    EXPECT_EQ(ui.proposed.size(), c.expectSaveDialog ? 1u : 0u);
    if (!c.expectNewDoc && c.modified) {
        EXPECT_TRUE(ctx.document.IsDataChanged()); // nothing lost
    }
}

const NewCase kNewCases[] = {
    {"Unmodified", false, true, {MsgAnswer::Ok}, Dialog::Cancel, {9026}, true, false},
    {"UnmodifiedCancelled", false, true, {MsgAnswer::Cancel}, Dialog::Cancel, {9026}, false, false},
    // Cancel to 9006 still leads to 9026, which has the last word.
    {"CancelThenOk",
     true,
     true,
     {MsgAnswer::Cancel, MsgAnswer::Ok},
     Dialog::Cancel,
     {9006, 9026},
     true,
     false},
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
    {"YesUntitledSaveFails", true, true, {MsgAnswer::Yes}, Dialog::Bad, {9006, 9002}, false, true},
    {"YesTitledSaveFails", true, false, {MsgAnswer::Yes}, Dialog::Cancel, {9006, 9002}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, MenuNew, ::testing::ValuesIn(kNewCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocCommands, ToolbarNewAsksNothing) {
    modify();
    commands.NewFromToolbar();
    EXPECT_TRUE(host.asked.empty());
    EXPECT_EQ(ui.newDocs, 1);
}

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

TEST_F(DocCommands, FailedSaveAsKeepsTheOldName) {
    titled("/somewhere/old.dat");
    ui.saveAnswer = Dialog::Bad;
    EXPECT_FALSE(commands.SaveAs());
    EXPECT_EQ(ui.proposed, std::vector<std::string>{"/somewhere/old.dat"});
    EXPECT_EQ(ctx.document.DocFileName, "/somewhere/old.dat");
    EXPECT_FALSE(ctx.document.IsNewDocument);
    EXPECT_EQ(host.ids(), std::vector<int>{9002});
}

TEST_F(DocCommands, OpenAfterUnsavedYesCancelledDoesNotOpen) {
    modify();
    host.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(commands.Open());
    EXPECT_EQ(ui.openDialogs, 0);
    EXPECT_EQ(ui.closeAll, 0);
    host.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(commands.Open());
    EXPECT_EQ(ui.openDialogs, 0);
    EXPECT_TRUE(ctx.document.IsDataChanged());
}

TEST_F(DocCommands, OpenLoadsAFileAndAFailureKeepsTheName) {
    // A file to open: the current document saved under a name.
    ui.saveAnswer = Dialog::Good;
    ASSERT_TRUE(commands.SaveAs());
    ctx.document.DocFileName = "new.dat";
    ctx.document.IsNewDocument = true;

    ui.openAnswer = std::nullopt; // cancelled dialog: nothing happens
    EXPECT_FALSE(commands.Open());
    EXPECT_EQ(ui.closeAll, 0);

    ui.openAnswer = ui.goodPath();
    EXPECT_TRUE(commands.Open());
    EXPECT_EQ(ui.closeAll, 1);
    EXPECT_EQ(ui.loaded, 1);
    EXPECT_EQ(ctx.document.DocFileName, ui.goodPath());
    EXPECT_FALSE(ctx.document.IsNewDocument);

    const std::string broken = (install.root / "saved" / "short.dat").string();
    TempInstall::write(broken, "too short");
    ui.openAnswer = broken;
    EXPECT_FALSE(commands.Open());
    EXPECT_EQ(ui.loaded, 1);
    EXPECT_EQ(ctx.document.DocFileName, ui.goodPath());
    EXPECT_FALSE(host.asked.empty()); // the loader said why
}

struct CloseCase {
    const char* name;
    bool untitled;
    std::vector<MsgAnswer> answers;
    Dialog saveDialog;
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
    if (!c.untitled) titled((install.root / "saved" / "titled.dat").string());
    host.answers.assign(c.answers.begin(), c.answers.end());
    ui.saveAnswer = c.saveDialog;
    EXPECT_EQ(commands.ConfirmClose(), c.expectClose);
    EXPECT_EQ(host.ids().front(), 9006);
}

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

TEST_F(DocCommands, UnmodifiedDocumentClosesWithoutQuestion) {
    EXPECT_TRUE(commands.ConfirmClose());
    EXPECT_TRUE(host.asked.empty());
}

} // namespace
