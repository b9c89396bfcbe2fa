// The file commands of the command-line tool: new documents, data files and memory images.
// They use exactly the operations of the window program (InitNewData, LoadTemplate,
// OpenDataFile, SaveDataFile, PackImage, UnpackImage), so the files they write are the
// program's own.

#include <filesystem>
#include <initializer_list>
#include <iomanip>
#include <ostream>
#include <utility>

#include "cli/command.h"
#include "model/frequency.h"
#include "model/image.h"
#include "model/model_names.h"
#include "model/tones.h"
#include "storage/channel_csv.h"
#include "storage/compare.h"
#include "storage/datafile.h"
#include "storage/file_io.h"
#include "storage/file_messages.h"
#include "storage/record_texts.h"

namespace kx::cli {

namespace {

constexpr int kWordOptions = 9143;  // header of the channel options column
constexpr int kMsgImageSize = 9127; // "The file has %1 bytes; a memory image has 2832 bytes."

// The document of the window program right after start-up: defaults, then the template.
void startDocument(CliContext& ctx, Document& doc) {
    // Defaults come first and the template is loaded over them, so the template's values win
    // wherever it sets one.
    doc.InitNewData();
    LoadTemplate(doc, ctx.paths, ctx.lang);
}

bool openDocument(CliContext& ctx, Document& doc, const std::string& path) {
    // The document is reset before opening. OpenDataFile takes its path only from DocFileName, so
    // the name must be set before the call.
    doc.InitNewData();
    doc.DocFileName = path;
    return OpenDataFile(doc, ctx.versions, ctx.lang, ctx.paths, ctx.exeName);
}

bool saveDocument(CliContext& ctx, Document& doc, const std::string& path) {
    // SaveDataFile writes to DocFileName, so the target path is set just before saving.
    doc.DocFileName = path;
    return SaveDataFile(doc, ctx.lang);
}

// The one input file and the -o output a command needs.
bool inputAndOutput(const CliArgs& args, std::string& in, std::string& out) {
    // Exactly one positional argument and no option but -o. For example, "pack a.dat -o b.bin"
    // passes, while an extra "--x=1" makes two options and fails.
    if (args.positional.size() != 1 || args.options.size() != 1 || !args.has("-o")) return false;
    in = args.positional[0];
    out = args.option("-o");
    return !in.empty() && !out.empty();
}

int runNew(CliContext& ctx, const CliArgs& args) {
    // "new" takes no positional argument and only -o; any other option makes the option count
    // differ from one.
    if (!args.positional.empty() || args.options.size() != 1 || args.option("-o").empty()) return kExitUsage;
    Document doc(ctx.host);
    startDocument(ctx, doc);
    return saveDocument(ctx, doc, args.option("-o")) ? kExitOk : kExitFile;
}

int runPack(CliContext& ctx, const CliArgs& args) {
    std::string in, out;
    if (!inputAndOutput(args, in, out)) return kExitUsage;
    Document doc(ctx.host);
    if (!openDocument(ctx, doc, in)) return kExitFile;
    EEPImage image;
    // The image is cleared before PackImage fills it from the document.
    ClearImage(image);
    PackImage(doc, image);
    FileError why = FileError::None;
    // WriteFileAtomic sets why on failure; WriteProblemText turns it into the warning the host
    // prints.
    if (!WriteFileAtomic(out, Bytes(image.begin(), image.end()), &why)) {
        ctx.host.messageText(WriteProblemText(ctx.lang, out, why), MsgIcon::Warning, MsgButtons::Ok);
        return kExitFile;
    }
    return kExitOk;
}

int runUnpack(CliContext& ctx, const CliArgs& args) {
    std::string in, out;
    if (!inputAndOutput(args, in, out)) return kExitUsage;
    // Reading is capped at 1u << 20 (1048576) bytes. When nothing comes back, ReadProblem looks at
    // the path again to say why.
    auto bytes = ReadFileBytes(in, 1u << 20);
    if (!bytes) {
        ctx.host.messageText(ReadProblemText(ctx.lang, in, ReadProblem(in)), MsgIcon::Warning,
                             MsgButtons::Ok);
        return kExitFile;
    }
    // Any size other than kImageSize is refused before copying. A 2833-byte file, for example,
    // gives the message with "2833" filled in for %1.
    if (bytes->size() != kImageSize) {
        ctx.host.messageText(
            FileMessage(in, FillIn(ctx.lang.LangTextOr(kMsgImageSize), {std::to_string(bytes->size())})),
            MsgIcon::Warning, MsgButtons::Ok);
        return kExitFile;
    }
    EEPImage image;
    // The size check above guarantees the bytes fill the image exactly.
    std::copy(bytes->begin(), bytes->end(), image.begin());
    Document doc(ctx.host);
    // The unpacked document starts as a new one would, with defaults and template, and the image
    // is unpacked over that.
    startDocument(ctx, doc);
    UnpackImage(doc, image);
    return saveDocument(ctx, doc, out) ? kExitOk : kExitFile;
}

// --- show --------------------------------------------------------------------------------
//
// For a person: a channel table with aligned columns and the settings record by record,
// each value as its window shows it, in the language texts of the program. With --raw the
// stored codes, one record per line, for scripts. Stored texts of any bytes are printed
// with what is not printable ASCII escaped (\xNN), so the output is always valid UTF-8.

// Columns on a terminal: CJK characters take two, every other character one.
std::size_t displayWidth(const std::string& text) {
    // Decodes UTF-8 by hand into code points and adds 2 for each one in the listed CJK and
    // fullwidth ranges, otherwise 1.
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The sequence length comes from the lead byte: below 0x80 one byte, below 0xE0 two, below
        // 0xF0 three, else four.
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte. For a three-byte sequence it is 0xFF
        // >> 4 = 0x0F; for lead byte 0xE4 that gives 0x4.
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        // Each continuation byte adds six bits. A sequence cut short by the end of the text stops
        // early instead of reading past it. E4 B8 AD yields 0x4E2D, which is inside 0x2E80..0xA4CF
        // and so counts 2.
        for (std::size_t k = 1; k < len && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                          (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                          (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                          (cp >= 0xFFE0 && cp <= 0xFFE6);
        width += wide ? 2 : 1;
        i += len;
    }
    return width;
}

std::string padded(const std::string& text, std::size_t width) {
    const std::size_t w = displayWidth(text);
    // Text already as wide as width or wider is returned unchanged and is never cut.
    return w >= width ? text : text + std::string(width - w, ' ');
}

// Rows of cells printed with every column as wide as its widest cell, two blanks apart.
void printTable(std::ostream& os, const std::vector<std::vector<std::string>>& rows) {
    // Rows may differ in length; widths grows to the longest row, and each entry is the widest
    // cell of that column in display columns.
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (widths.size() <= c) widths.push_back(0);
            widths[c] = std::max(widths[c], displayWidth(row[c]));
        }
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c)
            line += c + 1 == row.size() ? row[c] : padded(row[c], widths[c] + 2);
        // Padded cells followed only by empty cells would leave trailing blanks; they are trimmed.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        os << line << "\n";
    }
}

// Header cells and values come from the language texts. With offsets, the transmit column uses the
// other heading and TxDisplay mode 1 instead of mode 0.
void showChannelTable(CliContext& ctx, Document& doc, bool offsets, std::ostream& os) {
    const Language& lang = ctx.lang;
    const RadioDataRec& r = doc.RadioData;
    os << lang.LangTextOr(12001) << ": " << r.CHCount << "\n";
    std::vector<std::vector<std::string>> rows;
    rows.push_back({lang.LangTextOr(14001), lang.LangTextOr(14050), lang.LangTextOr(14002),
                    lang.LangTextOr(offsets ? 14100 : 14003), lang.LangTextOr(14005), lang.LangTextOr(14006),
                    lang.LangTextOr(14007), lang.LangTextOr(14010), lang.LangTextOr(kWordOptions)});
    // Rows come from doc.channelCount(); each CHList entry becomes one row of nine cells, matching
    // the header.
    for (int i = 0; i < doc.channelCount(); ++i) {
        const CHInfo& ch = r.CHList[static_cast<std::size_t>(i)];
        rows.push_back({std::to_string(ch.CHNo), GroupChannelText(ch.CHNo),
                        DigitsToFre(ch.RxFre.cut(), doc.BandLimit, ctx.host),
                        TxDisplay(ch, offsets ? 1 : 0, doc.BandLimit, ctx.host),
                        ToneListText(lang, ch.RxTone), ToneListText(lang, ch.TxTone),
                        PowerText(lang, ch.TxPower), SpacingText(lang, ch.CHSpacing),
                        ChannelOptionsText(lang, ch)});
    }
    printTable(os, rows);
}

void showSettingLines(CliContext& ctx, const Document& doc, std::ostream& os) {
    // The label column is as wide as the longest label plus one for its colon, so all values line
    // up.
    const std::vector<SettingLine> lines = SettingLines(ctx.lang, doc);
    std::size_t width = 0;
    for (const SettingLine& line : lines)
        width = std::max(width, displayWidth(line.label) + 1);
    bool first = true;
    RecordKind record{};
    for (const SettingLine& line : lines) {
        // A caption is printed before the first line and whenever the record kind changes. first
        // is needed because record starts as RecordKind{}, which could equal the first line's kind
        // and suppress its caption.
        if (first || line.record != record) {
            os << "\n" << RecordCaption(ctx.lang, line.record) << "\n";
            record = line.record;
            first = false;
        }
        // The label always ends in ":", so the trim below stops at the colon and never empties the
        // text.
        std::string text = "  " + padded(line.label + ":", width) + "  " + line.value;
        while (text.back() == ' ')
            text.pop_back();
        os << text << "\n";
    }
}

using Fields = std::initializer_list<std::pair<const char*, int>>;

// Prints one line such as "OptFeat: SqlLevel=3 VOXEnable=0", with the title followed by name=value
// pairs in the order given.
void printFields(std::ostream& os, const char* title, Fields fields) {
    os << title << ":";
    for (const auto& [name, value] : fields)
        os << " " << name << "=" << value;
    os << "\n";
}

std::string toneText(const Language& lang, int code) {
    // Code 0 means no tone and is shown as the language text. Any other code goes to ToneText.
    if (code != 0) return ToneText(code);
    std::string none = lang.LangText(14013);
    // "None" stands in when the language has no text for this id.
    return none.empty() ? "None" : none;
}

std::string codeText(const DTMFCode& code) {
    // Length, then the escaped code in quotes; a code of length 3 holding 123 prints as 3 "123".
    return std::to_string(code.Len) + " \"" + EscapedText(code.Code.cut()) + "\"";
}

void showRawChannels(CliContext& ctx, Document& doc, std::ostream& os) {
    const RadioDataRec& r = doc.RadioData;
    // The raw view lists r.CHCount channels, in fixed English column names for scripts.
    os << "Channels: " << r.CHCount << "\n";
    os << std::left << std::setw(5) << "CH" << std::setw(8) << "Grp-CH" << std::setw(11) << "RX"
       << std::setw(11) << "TX" << std::setw(11) << "Offset" << std::setw(9) << "RX tone" << std::setw(9)
       << "TX tone"
       << "Options\n";
    for (int i = 0; i < r.CHCount; ++i) {
        const CHInfo& ch = r.CHList[static_cast<std::size_t>(i)];
        // Channel numbers are counted from 1 in groups of 16. CHNo 17 gives (16 / 16 + 1) - (16 %
        // 16 + 1) = "2-1", and CHNo 16 gives "1-16".
        const std::string group =
            std::to_string((ch.CHNo - 1) / 16 + 1) + "-" + std::to_string((ch.CHNo - 1) % 16 + 1);
        os << std::left << std::setw(5) << ch.CHNo << std::setw(8) << group << std::setw(11)
           << DigitsToFre(ch.RxFre.cut(), doc.BandLimit, ctx.host) << std::setw(11)
           << TxDisplay(ch, 0, doc.BandLimit, ctx.host) << std::setw(11)
           << TxDisplay(ch, 1, doc.BandLimit, ctx.host) << std::setw(9) << toneText(ctx.lang, ch.RxTone)
           << std::setw(9) << toneText(ctx.lang, ch.TxTone);
        // Every stored channel option is printed as name=value in this fixed order, whatever its
        // value.
        const std::pair<const char*, int> options[] = {
            {"RxStep", ch.RxStep},
            {"TxStep", ch.TxStep},
            {"TxPower", ch.TxPower},
            {"CHSpacing", ch.CHSpacing},
            {"ScanSkip", ch.ScanSkip},
            {"OptSignal", ch.OptSignal},
            {"PTTID", ch.PTTID},
            {"BusyLock", ch.BusyLock},
            {"ScramTalk", ch.ScramTalk},
            {"VoiceEncrypt", ch.VoiceEncrypt},
            {"TxInhibit", ch.TxInhibit},
            {"Talkaround", ch.Talkaround},
            {"SignalLogic", ch.SignalLogic},
            {"Whisper", ch.Whisper},
            {"Compander", ch.Compander},
            {"Scrambler", ch.Scrambler},
            {"AutoDial1", ch.AutoDial1},
            {"AutoDial2", ch.AutoDial2},
        };
        // sep is empty for the first pair, so the options follow the tone column without a leading
        // blank and are separated by single blanks.
        const char* sep = "";
        for (const auto& [name, value] : options) {
            os << sep << name << "=" << value;
            sep = " ";
        }
        os << "\n";
    }
}

void showRawSettings(const Document& doc, std::ostream& os) {
    const RadioDataRec& r = doc.RadioData;
    const FeatureSet& f = r.Features;
    const OptFeatRec& o = f.OptFeat;
    printFields(os, "OptFeat",
                {{"SqlLevel", o.SqlLevel},
                 {"VoicePrompt", o.VoicePrompt},
                 {"VoiceVolume", o.VoiceVolume},
                 {"TailElimMode", o.TailElimMode},
                 {"BatterySave", o.BatterySave},
                 {"VOXEnable", o.VOXEnable},
                 {"VOXTone", o.VOXTone},
                 {"CHLock", o.CHLock},
                 {"GroupSelect", o.GroupSelect},
                 {"TOTPreAlert", o.TOTPreAlert},
                 {"WiredClone", o.WiredClone},
                 {"NoSigTailElim", o.NoSigTailElim},
                 {"TOT", o.TOT},
                 {"TOTRekey", o.TOTRekey},
                 {"TOTReset", o.TOTReset},
                 {"VOXLevel", o.VOXLevel},
                 {"VOXDelay", o.VOXDelay},
                 {"CHGroup", o.CHGroup}});
    const DTMFSetRec& d = f.DTMFSet;
    printFields(os, "DTMFSet",
                {{"DTMFRate", d.DTMFRate},
                 {"FirstDigitTime", d.FirstDigitTime},
                 {"FirstDigitDelay", d.FirstDigitDelay},
                 {"StarHashTime", d.StarHashTime},
                 {"DKey", d.DKey},
                 {"SideTone", d.SideTone},
                 {"CallAlert", d.CallAlert},
                 {"GroupCode", d.GroupCode},
                 {"AutoReset", d.AutoReset},
                 {"IDLen", d.IDLen}});
    // Stored DTMF texts are escaped. Each code prints its length and text through codeText.
    os << "DTMFSet: IDCode=\"" << EscapedText(d.IDCode.cut()) << "\" BOTCode=" << codeText(d.BOTCode)
       << " EOTCode=" << codeText(d.EOTCode) << " StunCode=" << codeText(d.StunCode)
       << " KillCode=" << codeText(d.KillCode) << "\n";
    // Only group codes with a nonzero length are listed, numbered from 1 while the index k starts
    // at 0.
    for (std::size_t k = 0; k < d.GroupCodes.size(); ++k)
        if (d.GroupCodes[k].Len != 0)
            os << "DTMF group code " << k + 1 << ": " << codeText(d.GroupCodes[k]) << "\n";
    // Every embedded message is printed, empty ones included, numbered from 1.
    for (std::size_t k = 0; k < f.EmbMsg.size(); ++k)
        os << "EmbMsg " << k + 1 << ": \"" << EscapedText(f.EmbMsg[k].cut()) << "\"\n";
    const KeySetRec& k = f.KeySet;
    printFields(os, "KeySet",
                {{"LongPressTime", k.LongPressTime},
                 {"EmgLongPressTime", k.EmgLongPressTime},
                 {"Key1Long", k.Key1Long},
                 {"Key1Short", k.Key1Short},
                 {"Key2Long", k.Key2Long},
                 {"Key2Short", k.Key2Short}});
    const AlertSetRec& a = f.AlertSet;
    printFields(os, "AlertSet",
                {{"EmgAlarm", a.EmgAlarm},
                 {"EmgIDType", a.EmgIDType},
                 {"EmgIDGroup", a.EmgIDGroup},
                 {"AlarmTime", a.AlarmTime},
                 {"AlertTxTime", a.AlertTxTime},
                 {"AlertRxTime", a.AlertRxTime},
                 {"CHSelect", a.CHSelect},
                 {"EmgGroup", a.EmgGroup},
                 {"EmgCH", a.EmgCH},
                 {"AlertPeriod", a.AlertPeriod},
                 {"AlarmMode", doc.FileHead.Flag}});
    const ScanSetRec& s = f.ScanSet;
    printFields(os, "ScanSet",
                {{"ScanMode", s.ScanMode},
                 {"PriorityCH", s.PriorityCH},
                 {"ReturnCH", s.ReturnCH},
                 {"LookBackA", s.LookBackA},
                 {"LookBackB", s.LookBackB},
                 {"RxResume", s.RxResume},
                 {"TxResume", s.TxResume},
                 {"ScanTone", s.ScanTone},
                 {"Pri1Group", s.Pri1Group},
                 {"Pri1CH", s.Pri1CH},
                 {"Pri2Group", s.Pri2Group},
                 {"Pri2CH", s.Pri2CH}});
    // A single field still goes through printFields so the line keeps the "Title: name=value"
    // form.
    printFields(os, "InitDisable", {{"InitDisable", r.InitDisable}});
    // Test frequencies are numbered from 0 and printed only when the TX or RX text is non-empty.
    for (std::size_t n = 0; n < r.TestFre.size(); ++n)
        if (!r.TestFre[n].TxFre.cut().empty() || !r.TestFre[n].RxFre.cut().empty())
            os << "TestFre " << n << ": TX=\"" << EscapedText(r.TestFre[n].TxFre.cut()) << "\" RX=\""
               << EscapedText(r.TestFre[n].RxFre.cut()) << "\"\n";
    os << "FMRadio:";
    // All FM entries go on one line as Flag/"frequency", in stored order.
    for (const FMCH& fm : r.FMRadio)
        os << " " << fm.Flag << "/\"" << EscapedText(fm.Fre.cut()) << "\"";
    os << "\n";
}

int runShow(CliContext& ctx, const CliArgs& args) {
    // Only --raw and --offset are accepted. Both are declared flags, so parseArgs stores them with
    // empty values. Any other option is a usage error.
    if (args.positional.size() != 1) return kExitUsage;
    for (const auto& [name, value] : args.options)
        if (name != "--raw" && name != "--offset") return kExitUsage;
    Document doc(ctx.host);
    if (!openDocument(ctx, doc, args.positional[0])) return kExitFile;
    std::ostream& os = ctx.out;
    // The model code is escaped once and used by both views.
    const std::string model = EscapedText(doc.ModelCode);
    // --raw takes precedence: --offset has no effect there, since the raw view always prints both
    // TX and offset.
    if (args.has("--raw")) {
        os << "Model: " << ModelDisplayName(doc.ModelCode, doc.BandText) << " (" << model << ")\n";
        os << "Band: " << doc.BandText << " (code " << BandCode(doc.BandText) << ")\n";
        os << "Data version: " << EscapedText(doc.RadioData.Version.cut()) << "\n";
        showRawChannels(ctx, doc, os);
        showRawSettings(doc, os);
        return kExitOk;
    }
    const Language& lang = ctx.lang;
    os << lang.LangTextOr(12009) << ": " << args.positional[0] << "\n";
    os << lang.LangTextOr(21005) << ": " << EscapedText(ModelDisplayName(doc.ModelCode, doc.BandText)) << " ("
       << model << ")\n";
    os << lang.LangTextOr(21006) << ": " << doc.BandText << "\n";
    // The version line is the label and the value separated by a blank, with no colon in between,
    // then a blank line before the table.
    os << lang.LangTextOr(9064) << " " << EscapedText(doc.RadioData.Version.cut()) << "\n\n";
    showChannelTable(ctx, doc, args.has("--offset"), os);
    showSettingLines(ctx, doc, os);
    return kExitOk;
}

// --- channel plans -----------------------------------------------------------------------
//
// export-csv writes the channels as a plan file; import-csv replaces the channels of BASE
// (or of a new document) by the plan's and keeps its settings. Rows outside the band are
// listed on stderr and the rest imports; a malformed plan imports nothing.

int runExportCsv(CliContext& ctx, const CliArgs& args) {
    std::string in, out;
    // The same rule as pack: one input data file and only -o.
    if (!inputAndOutput(args, in, out)) return kExitUsage;
    Document doc(ctx.host);
    if (!openDocument(ctx, doc, in)) return kExitFile;
    FileError why = FileError::None;
    // The plan is built in memory from the opened document and written atomically, so a failed
    // write reports why and returns kExitFile.
    if (!WriteFileAtomic(out, WriteChannelPlan(doc), &why)) {
        ctx.host.messageText(WriteProblemText(ctx.lang, out, why), MsgIcon::Warning, MsgButtons::Ok);
        return kExitFile;
    }
    return kExitOk;
}

int runImportCsv(CliContext& ctx, const CliArgs& args) {
    // -o is always required and --into is optional, so the number of options must be 2 with --into
    // and 1 without. Any other option pushes the count past that.
    const std::size_t expected = args.has("--into") ? 2 : 1;
    if (args.positional.size() != 1 || args.options.size() != expected || args.option("-o").empty() ||
        (args.has("--into") && args.option("--into").empty()))
        return kExitUsage;
    const std::string in = args.positional[0], out = args.option("-o");
    // The plan file is read with no size limit given here, unlike unpack.
    auto bytes = ReadFileBytes(in);
    if (!bytes) {
        ctx.host.messageText(ReadProblemText(ctx.lang, in, ReadProblem(in)), MsgIcon::Warning,
                             MsgButtons::Ok);
        return kExitFile;
    }
    Document doc(ctx.host);
    // With --into, the base's settings are kept and only its channels are replaced; without it,
    // the plan goes into a document as "new" writes it.
    if (args.has("--into")) {
        if (!openDocument(ctx, doc, args.option("--into"))) return kExitFile;
    } else {
        startDocument(ctx, doc);
    }
    // The plan is read against the document it will go into, before anything changes.
    const ChannelPlan plan = ReadChannelPlan(std::string(bytes->begin(), bytes->end()), doc);
    // Any error refuses the whole plan: every problem is listed on stderr, nothing is applied and
    // no output file is written.
    if (!plan.errors.empty()) {
        ctx.err << FillIn(ctx.lang.LangTextOr(kMsgCsvRefused), {in}) << "\n";
        for (const CsvProblem& p : plan.errors)
            ctx.err << "  " << CsvProblemText(ctx.lang, p) << "\n";
        return kExitFile;
    }
    // Skipped rows are only reported. The remaining rows are still applied and saved.
    if (!plan.skipped.empty()) {
        ctx.err << ctx.lang.LangTextOr(kMsgCsvSkipped) << "\n";
        for (const CsvProblem& p : plan.skipped)
            ctx.err << "  " << CsvProblemText(ctx.lang, p) << "\n";
    }
    ApplyChannelPlan(doc, plan);
    return saveDocument(ctx, doc, out) ? kExitOk : kExitFile;
}

// --- diff --------------------------------------------------------------------------------

// Two data files or memory images: one line per differing field, nothing when they hold the
// same values. Exit 1 when they differ, like diff(1).
int runDiff(CliContext& ctx, const CliArgs& args) {
    // Exit codes: 0 when the files are equal, 1 when they differ, 2 for wrong usage and 3 when a
    // file cannot be loaded.
    constexpr int kExitDiffer = 1;
    if (args.positional.size() != 2 || !args.options.empty()) return kExitUsage;
    Document a(ctx.host), b(ctx.host);
    // With ||, a failure loading A returns before B is loaded.
    if (!LoadComparedFile(a, args.positional[0], ctx.versions, ctx.lang, ctx.paths, ctx.exeName) ||
        !LoadComparedFile(b, args.positional[1], ctx.versions, ctx.lang, ctx.paths, ctx.exeName))
        return kExitFile;
    // Each difference prints as one line on stdout, so equal files print nothing.
    const std::vector<Difference> diffs = CompareDocuments(ctx.lang, a, b);
    for (const Difference& d : diffs)
        ctx.out << DifferenceText(ctx.lang, d) << "\n";
    return diffs.empty() ? kExitOk : kExitDiffer;
}

// --- the installed template --------------------------------------------------------------

// The default template Init/KX517_4.dat: the eight PMR446 channels, simplex, no tones,
// everything else as a new document has it. Entered through SetChannelValue as a user
// would, so the channels are snapped and complete.
int runMakeTemplate(CliContext& ctx, const CliArgs& args) {
    // -o names a folder, not a file; the file name inside it is fixed below.
    if (!args.positional.empty() || args.options.size() != 1 || args.option("-o").empty()) return kExitUsage;
    std::error_code ec;
    // Creates DIR and any missing parents; a folder that already exists is fine.
    std::filesystem::create_directories(args.option("-o"), ec);
    Document doc(ctx.host);
    doc.InitNewData();
    // With the count at zero, the eight channels entered below are the only ones in the document.
    doc.RadioData.CHCount = 0;
    const char* const pmr446[] = {"446.00625", "446.01875", "446.03125", "446.04375",
                                  "446.05625", "446.06875", "446.08125", "446.09375"};
    int row = 1;
    // row runs from 1 to 8, one channel per frequency, in the order of the list.
    for (const char* mhz : pmr446)
        doc.SetChannelValue(0, row++, 1, mhz);
    // The template is written as DIR/KX517_4.dat.
    const std::string file = (std::filesystem::path(args.option("-o")) / "KX517_4.dat").string();
    return saveDocument(ctx, doc, file) ? kExitOk : kExitFile;
}

// The flags column lists only show's --raw and --offset as flags. Every other option takes a
// value, so "-o FILE" and "--into BASE" consume the next argument. make-template is hidden from
// the usage text.
const CliCommand kOfflineCommands[] = {
    {"new", "-o FILE.dat", "write a new document as the program starts with it (with its side file)", "",
     false, runNew},
    {"pack", "FILE.dat -o IMAGE.bin", "pack a data file into a 2832-byte memory image", "", false, runPack},
    {"unpack", "IMAGE.bin -o FILE.dat", "turn a 2832-byte memory image into a data file (with its side file)",
     "", false, runUnpack},
    {"show", "[--raw] [--offset] FILE.dat",
     "print the channels as a table and the settings as the windows show them; --offset shows the transmit "
     "column as an offset, --raw prints the stored codes for scripts",
     "--raw --offset", false, runShow},
    {"export-csv", "FILE.dat -o PLAN.csv", "write the channels of a data file as a CSV channel plan", "",
     false, runExportCsv},
    {"import-csv", "PLAN.csv -o FILE.dat [--into BASE.dat]",
     "replace the channels of BASE (or of a new document) by those of a CSV channel plan; rows outside "
     "the band are skipped and listed",
     "", false, runImportCsv},
    {"diff", "A B",
     "list the fields in which two data files or memory images differ; exit 0 when equal, 1 when they differ",
     "", false, runDiff},
    {"make-template", "-o DIR", "write the default template KX517_4.dat into DIR", "", true, runMakeTemplate},
};

} // namespace

// The span refers to the static table, so it stays valid for the whole run.
std::span<const CliCommand> OfflineCommands() {
    return kOfflineCommands;
}

} // namespace kx::cli
