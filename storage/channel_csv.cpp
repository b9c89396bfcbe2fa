// Plan files: a small CSV reader and writer and the mapping between the common columns and
// the channel record.
//
// Tone codes: the transmit and receive tones are each 0 (none), a CTCSS tone or a DCS code
// with its polarity. The common columns say the pair by a tone mode; we write the narrowest
// mode that says it and read every mode the dialect has. Fields the common columns cannot
// carry travel in columns named after the record member (channel_columns.h), which win
// over the common columns when both are present.

#include "storage/channel_csv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

#include "model/band.h"
#include "model/channel_columns.h"
#include "model/tones.h"

namespace kx {

namespace {

// `WriteChannelPlan` writes its fields in exactly this order, so its list of 21 values must line
// up with these 21 names.
const char* const kCommonColumns[] = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

// The record members written as own columns: every channel column with a member except
// ScanSkip, which Skip carries whole, then the steps.
std::vector<const ChannelColumn*> ownColumns() {
    // Keeps the order of `ChannelColumns`, so the header loop and the value loop write the same
    // sequence.
    std::vector<const ChannelColumn*> list;
    for (const ChannelColumn& c : ChannelColumns())
        if (c.member && c.member != &CHInfo::ScanSkip) list.push_back(&c);
    return list;
}

// --- numbers ---------------------------------------------------------------------------

// "446.006250" of stored digits (8 digits of 10 Hz units).
std::string mhzOfUnits(long long units) {
    char buf[32];
    // Example: 44600625 gives 446 and 625*10 = 6250, which prints as "446.006250".
    std::snprintf(buf, sizeof buf, "%lld.%06lld", units / 100000, (units % 100000) * 10);
    return buf;
}

std::optional<long long> unitsOfDigits(std::string_view digits) {
    // Only plain digits are accepted; an empty string or any other character gives nullopt.
    if (digits.empty()) return std::nullopt;
    long long v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string trim(std::string_view s) {
    // Only spaces and tabs are trimmed.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

// MHz text -> 10 Hz units; nullopt when it is not a plain non-negative number.
std::optional<long long> unitsOfMhz(const std::string& text) {
    if (text.empty()) return std::nullopt;
    bool dot = false, digit = false;
    for (char c : text) {
        // Allows one dot and no sign or exponent. A text of just "." fails the digit check below.
        if (c == '.' && !dot)
            dot = true;
        else if (c >= '0' && c <= '9')
            digit = true;
        else
            return std::nullopt;
    }
    if (!digit) return std::nullopt;
    double v = std::strtod(text.c_str(), nullptr);
    // Rejects 10000 MHz and above; the negated test also rejects NaN.
    if (!(v < 10000.0)) return std::nullopt;
    // Example: "446.00625" gives 44600625.
    return std::llround(v * 100000.0);
}

std::optional<int> intOf(const std::string& text) {
    // Six characters at most, so the value fits an int. A lone "-" is rejected below.
    if (text.empty() || text.size() > 6) return std::nullopt;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    int v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return text[0] == '-' ? -v : v;
}

// --- tones -----------------------------------------------------------------------------

bool isCtcss(int code) {
    // Tone codes are ordered as none (0), then CTCSS tones, then normal DCS codes from
    // `kFirstDcsNormal`, then inverted ones from `kFirstDcsInverted` up to `kLastToneCode`.
    return code >= kFirstCtcss && code < kFirstDcsNormal;
}
bool isDcs(int code) {
    return code >= kFirstDcsNormal && code <= kLastToneCode;
}
// The DCS code text without polarity ("023") and the polarity letter ('N' or 'R').
std::string dcsDigits(int code) {
    return ToneText(code).substr(0, 3);
}
char dcsPolarity(int code) {
    return code >= kFirstDcsInverted ? 'R' : 'N';
}

int ctcssCode(const std::string& text) {
    auto units = unitsOfMhz(text); // tenths are enough; any decimal number reads here
    if (!units) return -1;
    char buf[16];
    // The value is rounded to one decimal, so "88.5" and "88.50" both look up "88.5". A code that
    // is not CTCSS gives -1.
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(*units) / 100000.0);
    int code = ToneCodeOf(buf);
    return isCtcss(code) ? code : -1;
}

int dcsCode(const std::string& text, char polarity) {
    if (text.empty() || text.size() > 3) return -1;
    // Pads to three digits, so "23" becomes "023", then adds the polarity letter `ToneCodeOf`
    // expects.
    std::string digits = std::string(3 - text.size(), '0') + text;
    int code = ToneCodeOf(digits + (polarity == 'R' ? "I" : "N"));
    return isDcs(code) ? code : -1;
}

// --- CSV -------------------------------------------------------------------------------

std::string quoted(const std::string& field) {
    // Quotes only fields that hold a comma, quote, CR or LF, and doubles inner quotes: a"b is
    // written as "a""b".
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

struct CsvRow {
    // The line on which the row starts; rows after a multi-line quoted field still report the
    // right line.
    int line = 0;
    std::vector<std::string> fields;
    // Set when the text ended inside an open quote.
    bool badQuote = false;
};

// Splits the text into rows; a quoted field may hold commas, doubled quotes and line ends.
std::vector<CsvRow> splitRows(std::string_view text) {
    std::vector<CsvRow> rows;
    int line = 1;
    std::size_t i = 0;
    // Three marker bytes at the very start are skipped, so they do not become part of the first
    // header name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < text.size()) {
        CsvRow row;
        row.line = line;
        std::string field;
        bool inQuotes = false;
        bool ended = false;
        for (; i < text.size() && !ended; ++i) {
            char c = text[i];
            if (inQuotes) {
                if (c == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                    } else {
                        inQuotes = false;
                    }
                } else {
                    if (c == '\n') ++line;
                    field += c;
                }
            } else if (c == '"') {
                inQuotes = true;
            } else if (c == ',') {
                row.fields.push_back(field);
                field.clear();
            } else if (c == '\r' || c == '\n') {
                // CR LF counts as one line end.
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                ++line;
                ended = true;
            } else {
                field += c;
            }
        }
        row.badQuote = inQuotes;
        row.fields.push_back(field);
        // Empty and whitespace-only lines are dropped; a line of bare commas is kept.
        bool blank = row.fields.size() == 1 && trim(row.fields[0]).empty();
        if (!blank) rows.push_back(std::move(row));
    }
    return rows;
}

// --- one row ---------------------------------------------------------------------------

class RowReader {
  public:
    // Holds references: the column map and the row must outlive the reader.
    RowReader(const std::map<std::string, std::size_t>& columns, const CsvRow& row)
        : columns_(columns), row_(row) {}
    bool has(const std::string& name) const { return columns_.count(name) != 0; }
    // The trimmed field of the column, or the fallback when the file has no such column or
    // leaves the field empty.
    std::string get(const std::string& name, const std::string& fallback = "") const {
        auto it = columns_.find(name);
        if (it == columns_.end()) return fallback;
        // A row shorter than the header reads as empty there, so it takes the fallback.
        std::string value = it->second < row_.fields.size() ? trim(row_.fields[it->second]) : std::string();
        return value.empty() ? fallback : value;
    }

  private:
    const std::map<std::string, std::size_t>& columns_;
    const CsvRow& row_;
};

// Reads one row into ch; a problem goes to problems. Returns false when the row is bad.
bool readTones(const RowReader& r, CHInfo& ch, int line, std::vector<CsvProblem>& problems) {
    // Sets only `TxTone` and `RxTone`. A bad polarity or tone mode stops at once; a bad tone value
    // is recorded and the other columns are still checked.
    const std::string mode = r.get("Tone");
    const std::string polarity = r.get("DtcsPolarity", "NN");
    if (polarity.size() != 2 || (polarity[0] != 'N' && polarity[0] != 'R') ||
        (polarity[1] != 'N' && polarity[1] != 'R')) {
        problems.push_back({line, kMsgCsvBadTone, polarity});
        return false;
    }
    bool ok = true;
    // On a bad value this records the problem, clears `ok` and returns 0 (no tone), so reading
    // goes on.
    auto ctcss = [&](const char* column) {
        std::string text = r.get(column, "88.5");
        int code = ctcssCode(text);
        if (code < 0) {
            problems.push_back({line, kMsgCsvBadTone, text});
            ok = false;
            return 0;
        }
        return code;
    };
    auto dcs = [&](const char* column, char pol) {
        std::string text = r.get(column, "023");
        int code = dcsCode(text, pol);
        if (code < 0) {
            problems.push_back({line, kMsgCsvBadTone, text});
            ok = false;
            return 0;
        }
        return code;
    };
    int tx = 0, rx = 0;
    // No mode means no tone on either side.
    if (mode.empty()) {
    } else if (mode == "Tone") {
        tx = ctcss("rToneFreq");
    } else if (mode == "TSQL") {
        // TSQL takes both sides from `cToneFreq`.
        tx = rx = ctcss("cToneFreq");
    } else if (mode == "DTCS") {
        // DTCS uses one `DtcsCode` for both sides, each with its own polarity letter.
        tx = dcs("DtcsCode", polarity[0]);
        rx = dcs("DtcsCode", polarity[1]);
    } else if (mode == "Cross") {
        const std::string cross = r.get("CrossMode", "Tone->Tone");
        // Example: "DTCS->Tone" sends with `DtcsCode` and the first polarity, and receives on
        // `cToneFreq`. "->Tone" sends no tone. Text without "->" makes both kinds "?".
        auto arrow = cross.find("->");
        std::string txKind = arrow == std::string::npos ? "?" : cross.substr(0, arrow);
        std::string rxKind = arrow == std::string::npos ? "?" : cross.substr(arrow + 2);
        if (txKind == "Tone")
            tx = ctcss("rToneFreq");
        else if (txKind == "DTCS")
            tx = dcs("DtcsCode", polarity[0]);
        else if (!txKind.empty())
            txKind = "?";
        if (rxKind == "Tone")
            rx = ctcss("cToneFreq");
        else if (rxKind == "DTCS")
            rx = dcs("RxDtcsCode", polarity[1]);
        else if (!rxKind.empty())
            rxKind = "?";
        // An unknown kind, or "->" with both sides empty, rejects the row.
        if (txKind == "?" || rxKind == "?" || (txKind.empty() && rxKind.empty())) {
            problems.push_back({line, kMsgCsvBadToneMode, cross});
            return false;
        }
    } else {
        problems.push_back({line, kMsgCsvBadToneMode, mode});
        return false;
    }
    // Written even when `ok` is false; the caller then drops the row.
    ch.TxTone = static_cast<Integer>(tx);
    ch.RxTone = static_cast<Integer>(rx);
    return ok;
}

} // namespace

std::string WriteChannelPlan(const Document& doc) {
    const auto own = ownColumns();
    std::string out;
    for (const char* name : kCommonColumns)
        out += std::string(name) + ",";
    for (const ChannelColumn* c : own)
        out += std::string(c->field) + ",";
    // The raw step values close the header, after the record's own columns.
    out += "RxStep,TxStep\n";

    // Index order matches the reader: steps 0..2 and powers 0 High, 1 Middle, 2 Low.
    static const char* const kSteps[] = {"5.00", "6.25", "8.33"};
    static const char* const kPowers[] = {"High", "Middle", "Low"};
    for (int i = 0; i < doc.channelCount(); ++i) {
        const CHInfo& ch = doc.RadioData.CHList[static_cast<std::size_t>(i)];
        // A frequency that is not all digits is written as 0.
        const long long rx = unitsOfDigits(ch.RxFre.cut()).value_or(0);
        const std::string offsetText = ch.OffsetFre.cut();
        const auto offset = unitsOfDigits(offsetText);
        std::string duplex, offsetField;
        // `OffsetDir` 1 is "-" and 2 is "+", as the reader sets them. An offset with no direction
        // is written without a duplex; the reader then keeps the offset digits while transmit
        // stays on receive.
        if (ch.OffsetDir == 1 || ch.OffsetDir == 2) {
            duplex = ch.OffsetDir == 1 ? "-" : "+";
            offsetField = mhzOfUnits(offset.value_or(0));
        } else if (ch.TxInhibit == 1 && offsetText.empty()) {
            duplex = "off";
        } else if (offset) {
            offsetField = mhzOfUnits(*offset);
        }
        // The narrowest tone mode that says the pair.
        const int tx = ch.TxTone, rx2 = ch.RxTone;
        std::string mode, rTone = "88.5", cTone = "88.5", dtcs = "023", rxDtcs = "023", cross = "Tone->Tone";
        std::string pol =
            std::string(1, isDcs(tx) ? dcsPolarity(tx) : 'N') + (isDcs(rx2) ? dcsPolarity(rx2) : 'N');
        // Picks the narrowest tone mode. CTCSS out only is Tone; the same CTCSS both ways is TSQL;
        // DCS both ways with the same digits is DTCS, even if the polarities differ, since `pol`
        // carries them. Anything else is Cross, for example no tone out and CTCSS in gives
        // "->Tone".
        if (tx == 0 && rx2 == 0) {
        } else if (isCtcss(tx) && rx2 == 0) {
            mode = "Tone";
            rTone = ToneText(tx);
        } else if (isCtcss(tx) && tx == rx2) {
            mode = "TSQL";
            rTone = cTone = ToneText(tx);
        } else if (isDcs(tx) && isDcs(rx2) && dcsDigits(tx) == dcsDigits(rx2)) {
            mode = "DTCS";
            dtcs = rxDtcs = dcsDigits(tx);
        } else {
            mode = "Cross";
            std::string txKind, rxKind;
            if (isCtcss(tx)) txKind = "Tone", rTone = ToneText(tx);
            if (isDcs(tx)) txKind = "DTCS", dtcs = dcsDigits(tx);
            if (isCtcss(rx2)) rxKind = "Tone", cTone = ToneText(rx2);
            if (isDcs(rx2)) rxKind = "DTCS", rxDtcs = dcsDigits(rx2);
            cross = txKind + "->" + rxKind;
        }
        const bool narrow = ch.CHSpacing >= 2;
        std::vector<std::string> fields{std::to_string(ch.CHNo),
                                        "",
                                        mhzOfUnits(rx),
                                        duplex,
                                        offsetField,
                                        mode,
                                        rTone,
                                        cTone,
                                        dtcs,
                                        pol,
                                        rxDtcs,
                                        cross,
                                        narrow ? "NFM" : "FM",
                                        ch.RxStep >= 0 && ch.RxStep < 3 ? kSteps[ch.RxStep] : "",
                                        ch.ScanSkip == 1 ? "S" : "",
                                        ch.TxPower >= 0 && ch.TxPower < 3 ? kPowers[ch.TxPower] : "",
                                        "",
                                        "",
                                        "",
                                        "",
                                        ""};
        // Every own column is written raw through its member pointer, so values the common columns
        // cannot say still travel.
        for (const ChannelColumn* c : own)
            fields.push_back(std::to_string(ch.*(c->member)));
        // The raw steps are also written, so values outside 0..2 survive even where TStep is
        // empty.
        fields.push_back(std::to_string(ch.RxStep));
        fields.push_back(std::to_string(ch.TxStep));
        for (std::size_t k = 0; k < fields.size(); ++k) {
            out += quoted(fields[k]);
            out += k + 1 < fields.size() ? "," : "\n";
        }
    }
    return out;
}

// Header names map to column indexes; with a repeated name, `emplace` keeps the first one. Each
// data row is checked and then becomes a channel, an error or a skipped out-of-band entry.
ChannelPlan ReadChannelPlan(std::string_view text, const Document& doc) {
    ChannelPlan plan;
    std::vector<CsvRow> rows = splitRows(text);
    std::map<std::string, std::size_t> columns;
    if (!rows.empty())
        for (std::size_t k = 0; k < rows[0].fields.size(); ++k)
            columns.emplace(trim(rows[0].fields[k]), k);
    if (rows.empty() || !columns.count("Location") || !columns.count("Frequency")) {
        plan.errors.push_back({rows.empty() ? 0 : rows[0].line, kMsgCsvNoHeader, ""});
        return plan;
    }
    const bool pmr = doc.BandText == kPmrBandText;
    // Band limits go from MHz to 10 Hz units, so 446.0 becomes 44600000.
    const long long low = std::llround(doc.BandLimit[0] * 100000.0);
    const long long high = std::llround(doc.BandLimit[1] * 100000.0);
    const auto own = ownColumns();
    std::set<int> seen;
    for (std::size_t n = 1; n < rows.size(); ++n) {
        const CsvRow& row = rows[n];
        const int line = row.line;
        if (row.badQuote) {
            plan.errors.push_back({line, kMsgCsvBadQuote, ""});
            continue;
        }
        RowReader r(columns, row);
        const std::string location = r.get("Location");
        auto chNo = intOf(location);
        if (!chNo || *chNo < 1 || *chNo > kMaxChannels) {
            plan.errors.push_back({line, kMsgCsvBadLocation, location});
            continue;
        }
        // A repeated location is an error; the first row with that number is kept.
        if (!seen.insert(*chNo).second) {
            plan.errors.push_back({line, kMsgCsvRepeated, location});
            continue;
        }
        const std::string freq = r.get("Frequency");
        auto rx = unitsOfMhz(freq);
        if (!rx) {
            plan.errors.push_back({line, kMsgCsvBadFrequency, freq});
            continue;
        }
        CHInfo ch{};
        ch.CHNo = static_cast<Integer>(*chNo);
        // Defaults without columns: PMR446 gets spacing 2 and power 0, other bands spacing 0 and
        // power 2 (Low).
        ch.CHSpacing = pmr ? 2 : 0;
        ch.TxPower = pmr ? 0 : 2;
        // Tone problems go straight into `plan.errors`, and the row goes on so that all its
        // problems are reported.
        bool ok = readTones(r, ch, line, plan.errors);

        // Transmit side.
        const std::string duplex = r.get("Duplex");
        const std::string offsetText = r.get("Offset");
        std::optional<long long> offset;
        if (!offsetText.empty()) {
            offset = unitsOfMhz(offsetText);
            if (!offset) {
                plan.errors.push_back({line, kMsgCsvBadFrequency, offsetText});
                ok = false;
            }
        }
        long long tx = *rx;
        long long magnitude = offset.value_or(0);
        if (duplex == "+" || duplex == "-") {
            ch.OffsetDir = duplex == "+" ? 2 : 1;
            // Example: rx 14550000 with "-" and offset 0.6 (60000) gives tx 14490000 and
            // `OffsetDir` 1.
            tx = duplex == "+" ? *rx + magnitude : *rx - magnitude;
        } else if (duplex == "split") {
            // With split, Offset holds the transmit frequency: rx 14550000 and 144.9 give tx
            // 14490000, magnitude 60000 and direction 1. No Offset means tx = rx, direction 0.
            tx = offset.value_or(*rx);
            magnitude = tx > *rx ? tx - *rx : *rx - tx;
            ch.OffsetDir = tx == *rx ? 0 : tx > *rx ? 2 : 1;
        } else if (duplex == "off") {
            ch.TxInhibit = 1;
            // Transmit off drops any offset, so `OffsetFre` stays unset.
            offset.reset();
        } else if (!duplex.empty()) {
            plan.errors.push_back({line, kMsgCsvBadValue, duplex});
            ok = false;
        }
        // The offset must fit seven digits, so 100 MHz (10000000 units) or more is rejected.
        if (magnitude >= 10000000) {
            plan.errors.push_back({line, kMsgCsvBadValue, offsetText});
            ok = false;
        }
        if (ch.OffsetDir != 0 || offset) {
            char digits[16];
            // The modulo keeps the text within seven digits even on a row already flagged as bad.
            std::snprintf(digits, sizeof digits, "%07lld", magnitude % 10000000);
            ch.OffsetFre.set(digits);
        }

        // Common columns that map to this radio's fields.
        const std::string skip = r.get("Skip");
        // Both S and P set the skip.
        ch.ScanSkip = skip == "S" || skip == "P" ? 1 : 0;
        // On the PMR446 band the radio has one power and one spacing: plans made for other
        // radios do not change them there.
        const std::string mode = pmr ? std::string() : r.get("Mode");
        if (mode == "NFM")
            ch.CHSpacing = 2;
        else if (mode == "FM")
            ch.CHSpacing = 0;
        const std::string power = pmr ? std::string() : r.get("Power");
        if (power == "High")
            ch.TxPower = 0;
        else if (power == "Middle" || power == "Mid")
            ch.TxPower = 1;
        else if (power == "Low")
            ch.TxPower = 2;
        const std::string step = r.get("TStep");
        {
            const long long fromEdge = *rx - low;
            // Without a TStep, the step is guessed from the distance to the lower band edge. A
            // multiple of 625 units (6.25 kHz) gives 1, a multiple of 500 gives 0, anything else
            // 2. Example: edge 44600000 and rx 44600625 give 625, so step 1.
            ch.RxStep = fromEdge % 625 == 0 ? 1 : fromEdge % 500 == 0 ? 0 : 2;
            if (step == "5.00" || step == "5.0" || step == "5")
                ch.RxStep = 0;
            else if (step == "6.25")
                ch.RxStep = 1;
            else if (step == "8.33")
                ch.RxStep = 2;
            // The transmit step follows the receive step unless its own column says otherwise.
            ch.TxStep = ch.RxStep;
        }

        // This radio's own columns win.
        auto ownValue = [&](const std::string& name, Integer& member) {
            // Only a column that is present and non-empty overrides, and only with a 16-bit signed
            // value.
            if (!r.has(name)) return;
            const std::string value = r.get(name);
            if (value.empty()) return;
            auto v = intOf(value);
            if (!v || *v < -32768 || *v > 32767) {
                plan.errors.push_back({line, kMsgCsvBadValue, value});
                ok = false;
                return;
            }
            member = static_cast<Integer>(*v);
        };
        for (const ChannelColumn* c : own)
            ownValue(c->field, ch.*(c->member));
        ownValue("RxStep", ch.RxStep);
        ownValue("TxStep", ch.TxStep);
        // Checked after the own columns, since they may have overwritten the tones.
        if (!IsToneCode(ch.RxTone) || !IsToneCode(ch.TxTone)) {
            plan.errors.push_back(
                {line, kMsgCsvBadTone, std::to_string(ch.RxTone) + "/" + std::to_string(ch.TxTone)});
            ok = false;
        }
        // Any error drops the row. The band check comes after, so a bad row counts as an error,
        // not as skipped.
        if (!ok) continue;

        if (*rx < low || *rx > high) {
            plan.skipped.push_back({line, kMsgCsvOutOfBand, mhzOfUnits(*rx)});
            continue;
        }
        // The transmit frequency is only checked when transmit is not inhibited.
        if (ch.TxInhibit != 1 && (tx < low || tx > high)) {
            plan.skipped.push_back({line, kMsgCsvOutOfBand, mhzOfUnits(tx)});
            continue;
        }
        char digits[16];
        // Stored as eight digits of 10 Hz units, so 44600625 stays "44600625".
        std::snprintf(digits, sizeof digits, "%08lld", *rx);
        ch.RxFre.set(digits);
        plan.channels.push_back(ch);
    }
    // Sorted by channel number, whatever the file's order.
    std::sort(plan.channels.begin(), plan.channels.end(),
              [](const CHInfo& a, const CHInfo& b) { return a.CHNo < b.CHNo; });
    if (plan.errors.empty() && plan.channels.empty()) plan.errors.push_back({0, kMsgCsvNoChannel, ""});
    return plan;
}

bool ApplyChannelPlan(Document& doc, const ChannelPlan& plan) {
    // An unusable plan, or more channels than the list holds, leaves the document untouched.
    if (!plan.usable() || plan.channels.size() > static_cast<std::size_t>(kMaxChannels)) return false;
    // Clears every slot first, then copies the sorted channels into the first ones.
    doc.RadioData.CHList.fill(CHInfo{});
    std::copy(plan.channels.begin(), plan.channels.end(), doc.RadioData.CHList.begin());
    doc.RadioData.CHCount = static_cast<Integer>(plan.channels.size());
    // Group references are rebuilt once the list has changed.
    doc.RefreshGroupRefs();
    return true;
}

std::string CsvProblemText(const Language& lang, const CsvProblem& problem) {
    // The line number and offending value are filled into the message text.
    return FillIn(lang.LangTextOr(problem.msgId), {std::to_string(problem.line), problem.value});
}

} // namespace kx
