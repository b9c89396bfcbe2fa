// Fuzz target for the memory image codec: any input, cut to 2832 bytes or padded by repeating
// it (so that even short inputs reach the bitmaps and settings at the end of the image; an
// empty input is the erased image), unpacks into a document, packs again, and the packed
// image unpacks and packs to the same bytes. A crash, a sanitizer report or a changed second
// image is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "model/image.h"

namespace {

// Answers every message box with OK and never touches the clock or the screen.
class QuietHost : public kx::Host {
  public:
    kx::MsgAnswer message(int, kx::MsgIcon, kx::MsgButtons) override { return kx::MsgAnswer::Ok; }
    kx::MsgAnswer messageText(const std::string&, kx::MsgIcon, kx::MsgButtons) override {
        return kx::MsgAnswer::Ok;
    }
    std::tm now() const override { return std::tm{}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kx::EEPImage image;
    kx::ClearImage(image);
    for (std::size_t i = 0; size > 0 && i < image.size(); ++i)
        image[i] = data[i % size];

    QuietHost host;
    kx::Document doc(host);
    doc.InitNewData();
    kx::UnpackImage(doc, image);
    kx::EEPImage once = image;
    kx::PackImage(doc, once);

    kx::Document again(host);
    kx::UnpackImage(again, once);
    kx::EEPImage twice = once;
    kx::PackImage(again, twice);
    if (once != twice) std::abort();
    return 0;
}
