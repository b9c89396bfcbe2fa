// Arbitrary bytes as a data file: decode, repair, adopt into a document, pack into a memory
// image and draw the channels as the windows do. Nothing may crash or read out of bounds,
// the codec must give the bytes back exactly, a repaired record must hold only channels
// and codes the image can take, every repair must be noted (and nothing noted that did not
// change), and the report of the repairs and the shown settings must be valid UTF-8.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "model/frequency.h"
#include "model/image.h"
#include "model/tones.h"
#include "storage/datafile.h"
#include "storage/file_messages.h"
#include "storage/record_texts.h"

namespace {

bool isDtmfDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'D') || c == '*' || c == '#';
}

// Printable ASCII, line breaks and whatever the language files hold (none here: no
// language folder) is all a shown text may contain.
bool printable(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= 32 && c < 127) || c == '\r' || c == '\n'; });
}

class QuietHost : public kx::Host {
  public:
    kx::MsgAnswer message(int, kx::MsgIcon, kx::MsgButtons) override { return kx::MsgAnswer::Ok; }
    kx::MsgAnswer messageText(const std::string&, kx::MsgIcon, kx::MsgButtons) override {
        return kx::MsgAnswer::Ok;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Any input becomes a record: short inputs are padded, the size's parity picks the
    // short or the full form.
    std::vector<std::uint8_t> bytes(data, data + std::min(size, kx::kDataFileSize));
    bytes.resize(size % 2 == 0 ? kx::kDataFileShortSize : kx::kDataFileSize, 0);

    kx::RadioDataRec rec;
    if (!kx::DecodeRadioData(bytes, rec)) std::abort();
    auto again = kx::EncodeRadioData(rec);
    if (!std::equal(bytes.begin(), bytes.end(), again.begin())) std::abort();
    const kx::RadioDataRec stored = rec;
    std::vector<kx::RepairNote> notes;
    const kx::Language lang("/nonexistent"); // every text falls back to its message ID
    if (!kx::RepairLoadedRecord(rec, &notes)) {
        if (notes.size() != 1 || !printable(kx::DamagedFileText(lang, "f.dat", notes[0]))) std::abort();
        return 0;
    }
    if (notes.empty() != (kx::EncodeRadioData(rec) == kx::EncodeRadioData(stored))) std::abort();
    if (!notes.empty() && !printable(kx::RepairReportText(lang, "f.dat", notes))) std::abort();

    std::set<int> numbers;
    for (int i = 0; i < rec.CHCount; ++i) {
        const kx::CHInfo& ch = rec.CHList[static_cast<std::size_t>(i)];
        if (ch.CHNo < 1 || ch.CHNo > kx::kMaxChannels || !numbers.insert(ch.CHNo).second) std::abort();
        if (!kx::IsToneCode(ch.RxTone) || !kx::IsToneCode(ch.TxTone)) std::abort();
        const std::string rx = ch.RxFre.cut();
        if (!rx.empty() && rx != "FFFFFFFF" && rx.size() != 8) std::abort();
    }
    const kx::DTMFSetRec& d = rec.Features.DTMFSet;
    for (const kx::DTMFCode* code : {&d.BOTCode, &d.EOTCode, &d.StunCode, &d.KillCode}) {
        const std::string cut = code->Code.cut();
        if (code->Len < 0 || static_cast<std::size_t>(code->Len) > cut.size()) std::abort();
        if (!std::all_of(cut.begin(), cut.begin() + code->Len, isDtmfDigit)) std::abort();
    }

    QuietHost host;
    kx::Document doc(host);
    doc.RadioData = rec;
    doc.ApplyModelInfo();
    for (int i = 0; i < rec.CHCount; ++i) {
        const kx::CHInfo& ch = rec.CHList[static_cast<std::size_t>(i)];
        (void)kx::DigitsToFre(ch.RxFre.cut(), doc.BandLimit, host);
        (void)kx::TxDisplay(ch, 0, doc.BandLimit, host);
        (void)kx::TxDisplay(ch, 1, doc.BandLimit, host);
        (void)kx::ToneText(ch.RxTone);
    }
    (void)doc.IsDataChanged();
    for (const kx::SettingLine& line : kx::SettingLines(lang, doc))
        if (!printable(line.value)) std::abort();
    kx::EEPImage image;
    kx::ClearImage(image);
    kx::PackImage(doc, image);
    kx::Document back(host);
    kx::UnpackImage(back, image);
    return 0;
}
