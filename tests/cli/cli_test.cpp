// Runs the staged command-line tool as a user would and checks exit codes, files and texts.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "model/document.h"
#include "storage/datafile.h"

namespace {

namespace fs = std::filesystem;

// Reads a whole file as raw bytes; a file that cannot be opened reads as an empty string, which
// the tests use to see that stdout or stderr stayed empty.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes bytes through a temporary binary stream, replacing any earlier content, with no newline
// translation.
void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Wraps a word in single quotes for the shell; each embedded quote becomes '\'' (close, escaped
// quote, reopen), so "it's" turns into 'it'\''s' and reaches the tool as one unchanged argument.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct RunResult {
    // Stays -1 when the shell did not exit normally, as when the tool was killed by a signal.
    int rc = -1;
    std::string out, err;
};

class cli_Tool : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test runs in its own folder under the system temp directory, named with a random
        // number so that parallel runs do not share files; TearDown removes it with everything the
        // tool wrote there.
        dir = fs::temp_directory_path() / ("kxcli-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string file(const std::string& name) const { return (dir / name).string(); }

    // Runs the tool at the compile-time path KX_CLI through the shell, with every argument quoted,
    // and sends stdout and stderr into two files in the test folder. Those files are overwritten
    // on each run, so a RunResult only ever holds the output of its own call.
    RunResult run(const std::vector<std::string>& args) const {
        std::string cmd = quoted(KX_CLI);
        for (const auto& a : args)
            cmd += " " + quoted(a);
        cmd += " >" + quoted(file("stdout")) + " 2>" + quoted(file("stderr"));
        int status = std::system(cmd.c_str());
        RunResult r;
        // std::system returns a wait status on POSIX; only a normal exit gives a code the tests
        // can compare.
        r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readAll(file("stdout"));
        r.err = readAll(file("stderr"));
        return r;
    }

    fs::path dir;
};

TEST_F(cli_Tool, NewShowPackUnpackPackGivesTheSameImage) {
    RunResult r = run({"new", "-o", file("new.dat")});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(fs::file_size(file("new.dat")), kx::kDataFileSize);
    // The length is passed explicitly so that the whole five-byte content is compared, however the
    // literal would end otherwise.
    EXPECT_EQ(readAll(file("new.NVD")), std::string("V200\1", 5));

    r = run({"show", "--raw", file("new.dat")});
    ASSERT_EQ(r.rc, 0) << r.err;
    for (const char* text : {"KX-R10WLT", "446 - 447 MHz", "Channels: 8", "446.00625", "446.09375",
                             "OptFeat:", "DTMFSet:", "KeySet:", "AlertSet:", "ScanSet:", "EmbMsg 4:"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
    EXPECT_EQ(r.err, ""); // a clean file: nothing to report

    ASSERT_EQ(run({"pack", file("new.dat"), "-o", file("a.bin")}).rc, 0);
    const std::string image = readAll(file("a.bin"));
    ASSERT_EQ(image.size(), 2832u);
    ASSERT_EQ(run({"unpack", file("a.bin"), "-o", file("back.dat")}).rc, 0);
    EXPECT_TRUE(fs::exists(file("back.NVD")));
    ASSERT_EQ(run({"pack", file("back.dat"), "-o", file("b.bin")}).rc, 0);
    // pack, unpack and pack again must give the image byte for byte, so nothing is lost or changed
    // by the data file in between.
    EXPECT_EQ(readAll(file("b.bin")), image);
}

TEST_F(cli_Tool, BadFilesEndWithExitCode3AndAMessage) {
    ASSERT_EQ(run({"new", "-o", file("good.dat")}).rc, 0);
    const std::string good = readAll(file("good.dat"));
    std::string countDamaged = good;
    // Bytes 4 and 5 read as a little-endian count: 0x2C + 0x01 * 256 = 44 + 256 = 300.
    countDamaged[4] = '\x2C', countDamaged[5] = '\x01'; // 300 channels
    std::string oddVersion = good;
    oddVersion.replace(0, 4, "V199");
    const struct {
        const char* name;
        std::string bytes;
        const char* command;
    } cases[] = {
        {"8596 bytes", good.substr(0, 8596), "show"},
        {"no version", "ABCD" + good.substr(4), "show"},
        {"other version", oddVersion, "pack"},
        {"300 channels", countDamaged, "pack"},
        {"short image", std::string(100, '\xFF'), "unpack"},
    };
    for (const auto& c : cases) {
        writeAll(file("bad"), c.bytes);
        std::vector<std::string> args{c.command, file("bad")};
        // Only show writes to stdout; the other commands need -o, and that output file must not
        // appear when the input is refused.
        if (std::string(c.command) != "show") args.insert(args.end(), {"-o", file("out")});
        RunResult r = run(args);
        EXPECT_EQ(r.rc, 3) << c.name;
        EXPECT_NE(r.err.find("kxr10wlt-cli: "), std::string::npos) << c.name;
        EXPECT_GT(r.err.size(), 20u) << c.name << ": " << r.err;
        EXPECT_FALSE(fs::exists(file("out"))) << c.name;
    }
    // A missing input and an output folder that does not exist count as bad files too (exit code
    // 3), not as wrong usage.
    EXPECT_EQ(run({"show", file("missing.dat")}).rc, 3);
    EXPECT_EQ(run({"pack", file("good.dat"), "-o", file("no/such/folder/a.bin")}).rc, 3);
    EXPECT_EQ(run({"new", "-o", file("no/such/folder/a.dat")}).rc, 3);
}

TEST_F(cli_Tool, WrongUsageEndsWithExitCode2AndTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"new"},
        {"new", "-o"},
        {"pack", file("a.dat")},
        {"show"},
        {"show", file("a.dat"), file("b.dat")},
        {"unpack", file("a.bin"), "-x", file("b.dat")},
    };
    for (const auto& args : cases) {
        RunResult r = run(args);
        // Each wrong command line exits with 2 and prints the usage on stderr; with an empty
        // argument list the message names no command.
        EXPECT_EQ(r.rc, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(r.err.find("usage: kxr10wlt-cli"), std::string::npos);
    }
    RunResult help = run({"--help"});
    EXPECT_EQ(help.rc, 0);
    // Help itself is no error and goes to stdout.
    EXPECT_EQ(help.out.find("make-template"), std::string::npos); // build-time helper stays hidden
}

// The lines of a text.
std::vector<std::string> linesOf(const std::string& text) {
    // Only text followed by a newline makes a line: "a\nb" gives {"a"}, so a last line with no
    // newline is left out.
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        out.push_back(text.substr(start, nl - start));
    return out;
}

// True when the bytes are well-formed UTF-8.
bool validUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
        // 11110xxx four; any other lead byte, a continuation byte included, fails the check.
        const std::size_t len = c < 0x80         ? 1
                                : (c >> 5) == 6  ? 2
                                : (c >> 4) == 14 ? 3
                                : (c >> 3) == 30 ? 4
                                                 : 0;
        // A sequence cut off by the end of the text fails as well.
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += len;
    }
    return true;
}

TEST_F(cli_Tool, EveryCommandExplainsItselfWithHelp) {
    const std::string usage = run({"--help"}).out;
    std::vector<std::string> commands = {"new", "pack", "unpack", "show"};
    // A command counts as present when the general usage lists it at the start of a line, indented
    // by two blanks and followed by a blank.
    for (const char* radio : {"read", "write", "info"}) // in the tool when built with the radio link
        if (usage.find("\n  " + std::string(radio) + " ") != std::string::npos) commands.push_back(radio);
    for (const std::string& command : commands) {
        // Three ways of asking: the option after the command, -h after an argument, and the help
        // command naming the command.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{command, "--help"}, std::vector<std::string>{command, "x", "-h"},
              std::vector<std::string>{"help", command}}) {
            RunResult r = run(args);
            EXPECT_EQ(r.rc, 0) << command;
            // rfind with position 0 returns 0 only when the output starts with the text, so this
            // is a starts-with test.
            EXPECT_EQ(r.out.rfind("usage: kxr10wlt-cli " + command + " ", 0), 0u) << command << ": " << r.out;
            EXPECT_GT(linesOf(r.out).size(), 2u) << command << ": the usage and what the command does";
            EXPECT_EQ(r.err, "") << command;
        }
    }
    for (const char* option : {"--version", "-V"}) {
        RunResult r = run({option});
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.out, "kxr10wlt-cli 2.00 (data files V200)\n");
    }
}

// The cells of a table line (separated by two or more blanks) with the column each starts in.
std::vector<std::pair<std::size_t, std::string>> cellsOf(const std::string& line) {
    std::vector<std::pair<std::size_t, std::string>> out;
    // Cells are split at runs of two or more blanks; a single blank stays inside a cell. "CH  Name
    // X" gives (0,"CH"), (4,"Name"), (10,"X").
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t end = line.find("  ", i);
        out.emplace_back(i, line.substr(i, end == std::string::npos ? std::string::npos : end - i));
        if (end == std::string::npos) break;
        // Skips the whole run of blanks; trailing blanks give npos, which ends the loop without an
        // empty cell.
        i = line.find_first_not_of(' ', end);
    }
    return out;
}

// The row of the channel table that shows a channel, as its cells.
std::vector<std::string> channelRow(const std::string& out, const std::string& chNo) {
    const std::vector<std::string> lines = linesOf(out);
    std::size_t header = 0;
    // The header is the first line that starts with "CH" and two blanks; without one the result is
    // empty.
    while (header < lines.size() && lines[header].rfind("CH  ", 0) != 0)
        ++header;
    if (header == lines.size()) return {};
    const auto titles = cellsOf(lines[header]);
    // The table ends at the first empty line, so settings printed after it are never read as
    // channels.
    for (std::size_t i = header + 1; i < lines.size() && !lines[i].empty(); ++i) {
        const auto cells = cellsOf(lines[i]);
        if (cells.empty() || cells[0].second != chNo) continue;
        std::vector<std::string> row;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // every cell starts in the column of its title: the table is aligned
            EXPECT_TRUE(c < titles.size() && cells[c].first == titles[c].first) << lines[header] << "\n"
                                                                                << lines[i];
            row.push_back(cells[c].second);
        }
        return row;
    }
    return {};
}

TEST_F(cli_Tool, ShowPrintsAnAlignedChannelTableAndTheSettingsAsTheWindowsShowThem) {
    kx::RadioDataRec rec;
    {
        ASSERT_EQ(run({"new", "-o", file("a.dat")}).rc, 0);
        const std::string bytes = readAll(file("a.dat"));
        ASSERT_TRUE(kx::DecodeRadioData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), rec));
    }
    // CHList is indexed from 0, so slot 1 is the channel printed as "2".
    rec.CHList[1].RxTone = 13;  // 100.0
    rec.CHList[1].TxTone = 167; // 017I
    rec.CHList[1].ScanSkip = 1;
    rec.CHList[1].PTTID = 1;
    rec.CHList[1].OffsetDir = 2;
    rec.CHList[1].OffsetFre.set("0012500");
    rec.CHList[7].CHNo = 100;
    rec.Features.OptFeat.TOT = 60;
    rec.Features.KeySet.Key1Short = 3;
    const auto bytes = kx::EncodeRadioData(rec);
    writeAll(file("b.dat"), std::string(bytes.begin(), bytes.end()));

    RunResult r = run({"show", file("b.dat")});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = linesOf(r.out);
    auto at = [&](const std::string& start) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0) return i;
        ADD_FAILURE() << "no line starting with " << start << " in\n" << r.out;
        return lines.size();
    };
    const std::size_t header = at("CH");
    ASSERT_LT(header, lines.size());
    // Nine titles, while the row of channel 1 has eight cells: its last cell is empty and cellsOf
    // makes no cell of trailing blanks.
    EXPECT_EQ(cellsOf(lines[header]).size(), 9u) << lines[header];
    EXPECT_NE(lines[header].find("RX Freq (MHz)  TX Freq (MHz)  RX CTCSS/DCS  TX CTCSS/DCS  Power"),
              std::string::npos)
        << lines[header];
    EXPECT_EQ(channelRow(r.out, "1"), (std::vector<std::string>{"1", "1-01", "446.00625", "446.00625", "None",
                                                                "None", "High", "12.5 kHz"}));
    EXPECT_EQ(channelRow(r.out, "2"),
              (std::vector<std::string>{"2", "1-02", "446.01875", "446.14375", "100.0", "017I", "High",
                                        "12.5 kHz", "Skip, PTT-ID=Begin"}));
    EXPECT_EQ(channelRow(r.out, "100").at(1), "7-04");
    // settings under their window's caption, one per line, as list texts
    EXPECT_GT(at("Optional Features"), header);
    const std::string tot = lines[at("  Time-out Timer (s):")];
    // Looking only at the end of the line checks that the value is printed after its label,
    // whatever the padding.
    EXPECT_EQ(tot.substr(tot.size() - 3), " 60");
    const std::string key = lines[at("  PF1 Key, Short Press:")];
    EXPECT_EQ(key.substr(key.size() - 8), " Monitor");
    // The setting sections must appear in this order.
    EXPECT_LT(at("Keys"), at("Emergency Alert"));

    // --offset shows the transmit column as offsets
    RunResult offsets = run({"show", "--offset", file("b.dat")});
    EXPECT_NE(offsets.out.find("TX Offset (MHz)"), std::string::npos);
    // With --offset, channel 2 is expected to show its offset of 0.12500 with a plus sign instead
    // of its transmit frequency.
    EXPECT_EQ(channelRow(offsets.out, "2").at(3), "+0.12500");
}

TEST_F(cli_Tool, ARepairedFileIsReportedOnStderrAndShowAndPackAgree) {
    ASSERT_EQ(run({"new", "-o", file("a.dat")}).rc, 0);
    std::string bytes = readAll(file("a.dat"));
    // The position 6 + 2 * 60 + 4 = 130 is, as the comment says, channel 3; the value written
    // there has only seven digits and a zero byte.
    bytes.replace(6 + 2 * 60 + 4, 8, std::string("4460062\0", 8)); // channel 3: 7 digits
    bytes.replace(8107 + 102 + 18 * 2, 6,
                  std::string("\x04\x00"
                              "1E#z",
                              6)); // DTMF memory 3
    bytes.replace(8497, 6,
                  std::string("\xFF\x01"
                              "AB\\\0",
                              6)); // embedded message 1
    writeAll(file("d.dat"), bytes);

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"show", file("d.dat")},
          std::vector<std::string>{"show", "--raw", file("d.dat")},
          std::vector<std::string>{"pack", file("d.dat"), "-o", file("d.bin")}}) {
        RunResult r = run(args);
        // A file the tool repairs still exits with 0; the repairs are reported on stderr, starting
        // with the tool name and the file path.
        EXPECT_EQ(r.rc, 0) << args[0] << r.err; // a repair is no failure
        EXPECT_EQ(r.err.rfind("kxr10wlt-cli: " + file("d.dat") + "\n", 0), 0u) << r.err;
        EXPECT_NE(
            r.err.find("- Channel 3 (1-03), RX Frequency (MHz): the receive frequency \"4460062\" has fewer "
                       "than 8 digits. It was completed to 446.00620 MHz"),
            std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("- DTMF, DTMF Memories 3: \"1E#z\" holds characters that are not DTMF digits"),
                  std::string::npos)
            << r.err;
        // stdout must stay valid UTF-8 even though the embedded message holds the raw byte 0xFF.
        EXPECT_TRUE(validUtf8(r.out)) << args[0];
    }
    RunResult shown = run({"show", file("d.dat")});
    // Both frequency columns of channel 3 show the completed value.
    EXPECT_EQ(channelRow(shown.out, "3").at(2), "446.00620");
    EXPECT_EQ(channelRow(shown.out, "3").at(3), "446.00620");
    EXPECT_NE(shown.out.find("\\xFF\\x01AB\\\\"), std::string::npos) << shown.out; // escaped, not raw
    EXPECT_NE(shown.out.find("1#"), std::string::npos);

    // what pack put into the image reads back as the frequency show printed
    ASSERT_EQ(run({"unpack", file("d.bin"), "-o", file("back.dat")}).rc, 0);
    RunResult back = run({"show", file("back.dat")});
    EXPECT_EQ(back.err, "");
    EXPECT_EQ(channelRow(back.out, "3").at(2), "446.00620");
    EXPECT_EQ(channelRow(back.out, "3").at(3), "446.00620");
}

TEST_F(cli_Tool, ChannelPlansExportAndImportAsCsv) {
    ASSERT_EQ(run({"new", "-o", file("base.dat")}).rc, 0);
    RunResult r = run({"export-csv", file("base.dat"), "-o", file("plan.csv")});
    ASSERT_EQ(r.rc, 0) << r.err;
    const std::string plan = readAll(file("plan.csv"));
    EXPECT_EQ(
        plan.rfind("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
                   "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE,",
                   0),
        0u);
    // A row starts with its location; the frequency of channel 8 is written with six decimals.
    EXPECT_NE(plan.find("\n8,,446.093750,"), std::string::npos) << plan;

    // export then import into the same file gives the same document
    r = run({"import-csv", file("plan.csv"), "-o", file("back.dat"), "--into", file("base.dat")});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The two documents are compared by their full raw show output.
    EXPECT_EQ(run({"show", "--raw", file("back.dat")}).out, run({"show", "--raw", file("base.dat")}).out);

    // A short header with CRLF line ends; rows use only these nine columns.
    const std::string header = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode\r\n";
    const struct {
        const char* rows;
        int rc;
        std::vector<std::string> err; // lines stderr holds
        const char* channels;         // "Channels: n" in show --raw, or nothing written
    } cases[] = {
        {"3,Here,446.031250,,,TSQL,,88.5,\r\n9,Far,145.500000,,,,,,\r\n",
         0,
         {"Rows skipped:", "  Line 3: 145.500000 MHz lies outside this radio's band; the row is skipped."},
         "Channels: 1"},
        {"1,A,abc,,,,,,\r\n0,B,446.006250,,,,,,\r\n2,C,446.006250,,,Odd,,,\r\n",
         3,
         {"  Line 2: the frequency \"abc\" is not a number.",
          "  Line 3: the location \"0\" is not a channel number 1..128.",
          "  Line 4: the tone mode \"Odd\" is unknown."},
         nullptr},
        {"9,Far,145.500000,,,,,,\r\n",
         3,
         {"The file holds no channel for this radio; nothing was imported."},
         nullptr},
    };
    for (const auto& c : cases) {
        writeAll(file("hand.csv"), header + c.rows);
        // The earlier case's output is removed so that the existence check below sees only this
        // run.
        fs::remove(file("out.dat"));
        r = run({"import-csv", file("hand.csv"), "-o", file("out.dat")});
        EXPECT_EQ(r.rc, c.rc) << c.rows << r.err;
        for (const std::string& line : c.err)
            EXPECT_NE(r.err.find(line + "\n"), std::string::npos) << r.err;
        EXPECT_EQ(fs::exists(file("out.dat")), c.channels != nullptr);
        if (c.channels) {
            EXPECT_NE(run({"show", "--raw", file("out.dat")}).out.find(c.channels), std::string::npos);
        }
    }

    // import-csv without -o is wrong usage.
    EXPECT_EQ(run({"import-csv", file("hand.csv")}).rc, 2);
    EXPECT_EQ(run({"export-csv", file("missing.dat"), "-o", file("x.csv")}).rc, 3);
    EXPECT_EQ(run({"import-csv", file("missing.csv"), "-o", file("x.dat")}).rc, 3);
}
TEST_F(cli_Tool, DiffListsEachDifferingFieldWithBothValuesAndSaysByItsExitCode) {
    ASSERT_EQ(run({"new", "-o", file("a.dat")}).rc, 0);
    ASSERT_EQ(run({"pack", file("a.dat"), "-o", file("a.bin")}).rc, 0);
    const std::string bytes = readAll(file("a.dat"));
    kx::RadioDataRec rec;
    ASSERT_TRUE(kx::DecodeRadioData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), rec));
    const int sql = rec.Features.OptFeat.SqlLevel;
    rec.CHList[1].RxTone = 1;
    // The squelch level is always changed: it goes up by one, or from 9 down to 8.
    rec.Features.OptFeat.SqlLevel = sql == 9 ? 8 : sql + 1;
    const std::vector<std::uint8_t> changed = kx::EncodeRadioData(rec);
    writeAll(file("b.dat"), std::string(changed.begin(), changed.end()));
    // b.dat gets the same companion file as a.dat, so the difference lies only in the two changed
    // fields.
    fs::copy_file(file("a.NVD"), file("b.NVD"));
    writeAll(file("short.bin"), std::string(100, '\0'));

    // A data file compared with its own packed image shows no difference: exit code 0 and empty
    // stdout.
    RunResult r = run({"diff", file("a.dat"), file("a.bin")}); // a data file and its image
    EXPECT_EQ(r.rc, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");

    r = run({"diff", file("a.dat"), file("b.dat")});
    // A difference exits with 1 and prints one line per field, with the section, the field and
    // both values joined by an arrow.
    EXPECT_EQ(r.rc, 1) << r.err;
    EXPECT_EQ(linesOf(r.out), (std::vector<std::string>{
                                  "Channel 2 (1-02): RX CTCSS/DCS: None -> 67.0",
                                  "Optional Features: Squelch Level: " + std::to_string(sql) + " -> " +
                                      std::to_string(rec.Features.OptFeat.SqlLevel)}));

    const struct {
        std::vector<std::string> args;
        int rc;
        const char* names; // what stderr must name
    } refused[] = {
        {{"diff", file("a.dat")}, 2, "diff"},
        {{"diff", file("a.dat"), file("b.dat"), file("a.bin")}, 2, "diff"},
        {{"diff", file("a.dat"), file("missing.dat")}, 3, "missing.dat"},
        {{"diff", file("short.bin"), file("a.dat")}, 3, "short.bin"},
    };
    for (const auto& c : refused) {
        r = run(c.args);
        EXPECT_EQ(r.rc, c.rc) << c.names;
        EXPECT_EQ(r.out, "") << c.names;
        EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
    }
}

} // namespace
