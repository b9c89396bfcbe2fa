/*
 * Builds the list of fields in which two documents differ: model and band first, then channels
 * paired by channel number and compared column by column, then setting lines matched by record and
 * field. Each value is turned into the text its editor shows before comparing, so two stored
 * values that display alike give no difference. LoadComparedFile fills a document from a path: an
 * exact memory image goes over the loaded template, and any other file goes through OpenDataFile.
 */
#include "storage/compare.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "model/channel_columns.h"
#include "model/frequency.h"
#include "model/image.h"
#include "model/model_names.h"
#include "storage/file_io.h"
#include "storage/file_messages.h"
#include "storage/record_texts.h"

namespace kx {

namespace {

// DifferenceText fills the four slots in this order: place, label, first value, second value.
constexpr int kMsgDifference = 9270; // "%1: %2: %3 -> %4"
constexpr int kMsgNotUsed = 9271;    // the value of a channel a document does not use
constexpr int kTextModel = 21005;
constexpr int kTextBand = 21006;
constexpr int kTextNone = 14013; // the auto-dial lists' first item
constexpr int kTextYes = 14018;  // a ticked check box
constexpr int kTextNo = 14017;   // a clear check box

// The used channels of a document by channel number.
std::map<int, const CHInfo*> channelsByNumber(const Document& doc) {
    std::map<int, const CHInfo*> out;
    const RadioDataRec& r = doc.RadioData;
    // CHCount is clamped to the list size, so a damaged count reads only entries that exist: a
    // count of 5 with a 3-entry list reads three channels, and a negative count reads none.
    const int count = std::clamp<int>(r.CHCount, 0, static_cast<int>(r.CHList.size()));
    for (int i = 0; i < count; ++i) {
        const CHInfo& ch = r.CHList[static_cast<std::size_t>(i)];
        // emplace keeps the first entry for a channel number given twice, so a later duplicate is
        // never compared.
        out.emplace(ch.CHNo, &ch);
    }
    return out;
}

// A column's value as the channel edit dialog shows it.
std::string columnText(const Language& lang, Document& doc, const ChannelColumn& column, const CHInfo& ch) {
    switch (column.kind) {
    case ColumnKind::RxFrequency:
        return DigitsToFre(ch.RxFre.cut(), doc.BandLimit, doc.host());
    case ColumnKind::TxFrequency:
        return TxDisplay(ch, 0, doc.BandLimit, doc.host());
    case ColumnKind::Tone:
        return ToneListText(lang, ch.*column.member);
    case ColumnKind::Switch:
        // Any value other than 1 shows as a clear box, so 0 and 2 compare as equal.
        return lang.LangTextOr(ch.*column.member == 1 ? kTextYes : kTextNo);
    case ColumnKind::AutoDial: {
        const int v = ch.*column.member;
        return v == 0 ? lang.LangTextOr(kTextNone) : std::to_string(v);
    }
    case ColumnKind::Choice: {
        // The edit dialog's choice texts take precedence over the table's, matching what the edit
        // dialog shows.
        const std::vector<int>& items = column.editChoices.empty() ? column.tableChoices : column.editChoices;
        // With no choice texts the raw number is the text.
        if (items.empty()) return std::to_string(ch.*column.member);
        int v = ch.*column.member;
        // A stored value outside the list shows as the first item: with three items, 7 and 0
        // compare as equal.
        if (v < 0 || v >= static_cast<int>(items.size())) v = 0;
        return lang.LangTextOr(items[static_cast<std::size_t>(v)]);
    }
    }
    // Reached only for a kind the switch does not handle; both sides then give empty text and
    // never differ.
    return {};
}

std::string columnLabel(const Language& lang, const ChannelColumn& column) {
    // the two auto-dial lists share their label in the edit dialog, side by side
    if (column.kind == ColumnKind::AutoDial)
        return lang.LangTextOr(column.editLabelId) + " " +
               std::string(1, std::string_view(column.field).back());
    // Falls back from the edit label to the table header, then to the raw field name.
    if (column.editLabelId != 0) return lang.LangTextOr(column.editLabelId);
    if (column.tableHeaderId != 0) return lang.LangTextOr(column.tableHeaderId);
    return column.field;
}

void compareChannels(const Language& lang, Document& a, Document& b, std::vector<Difference>& out) {
    const auto inA = channelsByNumber(a);
    const auto inB = channelsByNumber(b);
    // Union of both sides keyed by number: a side without that number keeps a null pointer, and
    // the map yields channels in ascending number.
    std::map<int, std::pair<const CHInfo*, const CHInfo*>> both;
    for (const auto& [no, ch] : inA)
        both[no].first = ch;
    for (const auto& [no, ch] : inB)
        both[no].second = ch;
    // Column 1 is used as the receive-frequency column for the one-line label; without it the
    // plain field name stands in.
    const ChannelColumn* rxColumn = FindChannelColumn(1);
    for (const auto& [no, pair] : both) {
        const auto [chA, chB] = pair;
        const std::string place = ChannelPlaceText(lang, no);
        if (chA == nullptr || chB == nullptr) {
            // one line for a channel only one side uses: its receive frequency, which is
            // what makes a channel used
            const std::string label = rxColumn ? columnLabel(lang, *rxColumn) : "RxFre";
            const std::string notUsed = lang.LangTextOr(kMsgNotUsed);
            out.push_back({RecordKind::Channel, no, place, label,
                           chA ? DigitsToFre(chA->RxFre.cut(), a.BandLimit, a.host()) : notUsed,
                           chB ? DigitsToFre(chB->RxFre.cut(), b.BandLimit, b.host()) : notUsed});
            continue;
        }
        // Every column is rendered for both sides, and only columns whose texts differ are listed.
        for (const ChannelColumn& column : ChannelColumns()) {
            std::string va = columnText(lang, a, column, *chA);
            std::string vb = columnText(lang, b, column, *chB);
            if (va != vb)
                out.push_back({RecordKind::Channel, no, place, columnLabel(lang, column), std::move(va),
                               std::move(vb)});
        }
    }
}

void compareSettings(const Language& lang, const Document& a, const Document& b,
                     std::vector<Difference>& out) {
    const std::vector<SettingLine> linesA = SettingLines(lang, a);
    const std::vector<SettingLine> linesB = SettingLines(lang, b);
    // Both lists come from the same records in the same order; match by record and field
    // all the same, so a line one side lacks can never pair with the wrong one.
    std::map<std::pair<RecordKind, std::string>, const SettingLine*> byField;
    // Indexed by record and field; emplace keeps the first line of a repeated pair.
    for (const SettingLine& line : linesB)
        byField.emplace(std::make_pair(line.record, line.field), &line);
    for (const SettingLine& line : linesA) {
        const auto it = byField.find({line.record, line.field});
        // A field present only in a compares against empty text; a field present only in b is not
        // listed, since the loop runs over a.
        const std::string other = it == byField.end() ? std::string() : it->second->value;
        if (other != line.value)
            out.push_back({line.record, 0, RecordCaption(lang, line.record), line.label, line.value, other});
    }
}

} // namespace

std::vector<Difference> CompareDocuments(const Language& lang, Document& a, Document& b) {
    std::vector<Difference> out;
    const std::string captionA = ModelDisplayName(a.ModelCode, a.BandText);
    const std::string captionB = ModelDisplayName(b.ModelCode, b.BandText);
    const std::string overall = RecordCaption(lang, RecordKind::RadioData);
    // Either a different display name or a different code gives one line; each side adds its code
    // in parentheses.
    if (captionA != captionB || a.ModelCode != b.ModelCode)
        out.push_back({RecordKind::RadioData, 0, overall, lang.LangTextOr(kTextModel),
                       EscapedText(captionA + " (" + a.ModelCode + ")"),
                       EscapedText(captionB + " (" + b.ModelCode + ")")});
    // The display name is built from the band text as well, so a band change can give both a model
    // line and a band line.
    if (a.BandText != b.BandText)
        out.push_back(
            {RecordKind::RadioData, 0, overall, lang.LangTextOr(kTextBand), a.BandText, b.BandText});
    compareChannels(lang, a, b, out);
    compareSettings(lang, a, b, out);
    return out;
}

std::string DifferenceText(const Language& lang, const Difference& diff) {
    return FillIn(lang.LangTextOr(kMsgDifference), {diff.place, diff.label, diff.valueA, diff.valueB});
}

bool LoadComparedFile(Document& doc, const std::string& path, const VersionTable& versions,
                      const Language& lang, const Paths& paths, const std::string& exeName) {
    // Reads with a limit of 1 MiB.
    const auto bytes = ReadFileBytes(path, 1u << 20);
    if (!bytes) {
        doc.host().messageText(ReadProblemText(lang, path, ReadProblem(path)), MsgIcon::Warning,
                               MsgButtons::Ok);
        return false;
    }
    // Both branches start from a fresh document, so nothing from an earlier comparison stays
    // behind.
    doc.InitNewData();
    // A file of exactly the image size counts as a raw memory image; the template is loaded first
    // and the image unpacked over it.
    if (bytes->size() == kImageSize) {
        LoadTemplate(doc, paths, lang);
        EEPImage image;
        // The size check above guarantees the bytes fill the image exactly.
        std::copy(bytes->begin(), bytes->end(), image.begin());
        UnpackImage(doc, image);
        return true;
    }
    // Only the data-file branch records the path as the document's file name.
    doc.DocFileName = path;
    return OpenDataFile(doc, versions, lang, paths, exeName);
}

} // namespace kx
