// Arbitrary bytes as a data file: decode, repair, adopt into a document, pack into a memory
// image and draw the channels as the windows do. Nothing may crash or read out of bounds,
// the codec must give the bytes back exactly, and a repaired record must hold only channels
// the image can take.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "storage/datafile.h"
#include "model/frequency.h"
#include "model/image.h"
#include "model/tones.h"

namespace {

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
    if (!kx::RepairLoadedRecord(rec)) return 0;

    std::set<int> numbers;
    for (int i = 0; i < rec.CHCount; ++i) {
        const kx::CHInfo& ch = rec.CHList[static_cast<std::size_t>(i)];
        if (ch.CHNo < 1 || ch.CHNo > kx::kMaxChannels || !numbers.insert(ch.CHNo).second) std::abort();
        if (!kx::IsToneCode(ch.RxTone) || !kx::IsToneCode(ch.TxTone)) std::abort();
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
    kx::EEPImage image;
    kx::ClearImage(image);
    kx::PackImage(doc, image);
    kx::Document back(host);
    kx::UnpackImage(back, image);
    return 0;
}
