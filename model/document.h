#pragma once
// The one configuration document of a run, with the companions that travel beside it,
// and the model-side operations the editors call.
//
// The document owns its records; editors read them when they open and store through
// SetChannelValue and direct field writes. Change detection compares against a snapshot
// taken at the last load, save or reset.

#include <array>
#include <string>

#include "model/change_observer.h"
#include "model/host.h"
#include "model/records.h"

namespace kx {

class Document {
  public:
    explicit Document(Host& host);

    Host& host() { return host_; }
    // Where changes are told; a silent observer until one is set. The observer must
    // outlive the document or be reset to nullptr first.
    DocumentObserver& observer() { return observer_ ? *observer_ : silent_; }
    void setObserver(DocumentObserver* observer) { observer_ = observer; }

    // --- the document and its companions -------------------------------------------
    RadioDataRec RadioData;
    FileHeadRec FileHead;                      // FileHead.Flag is the alarm mode (AlarmMode)
    std::array<TestFreInfo, 5> TestFreExtra{}; // TestFre(11 To 15): not saved in data files
    RadioInfoRec RadioInfo;
    std::string ModelCode = "KX517";
    std::string BandText = "446 - 447 MHz";
    std::array<double, 2> BandLimit{446.0, 447.0};
    int RadioBand = 4;
    std::array<Byte, 4> SetFlags{};  // persisted in Setting.ini
    std::array<Byte, 4> RadioCaps{}; // from the radio flag byte
    std::string DocFileName = "new.dat";
    bool IsNewDocument = true;
    RadioDataRec SavedData;
    FileHeadRec SavedFileHead;
    TestDataBytes TestData{};
    TestDataBytes SavedTestData{};
    bool FactoryMode = false; // factory switch on with the factory marker: calibration data travels along
    HabitSet Habits;          // channel editing habits; Habits.UseOffset: transmit column shows the offset

    // --- operations ------------------------------------------------------------------
    // Steps of a new document up to the snapshot; the template load is LoadTemplate (storage).
    void InitNewData();
    // Appends a channel (frequency in MHz as text); CHCount grows by one. Returns its index,
    // or -1 when the list is full.
    int AddChannel(int chNo, const std::string& mhz);
    // Index 0..CHCount-1 of the channel, or -1.
    int FindChannel(int chNo) const;
    void DeleteChannelByNo(int chNo);
    void DeleteChannelAt(int index);
    // Sets one field by column code (table in the channel editors).
    void SetChannelField(CHInfo& ch, int column, const std::string& value);
    // The editing entry point: group index 0..7, row 1..16, column code, value. For the
    // receive frequency (column 1):
    //   - a number is held to the band (warning 9021) and sets the frequency, adding the
    //     channel (snapped to its raster) when the row has none;
    //   - the frequency lists' "NONE" choice (kNoneFrequency, channel_columns.h) or an empty
    //     value deletes the channel, except the last one, which stays as it is;
    //   - any other text (typed text that is no number) changes nothing.
    // For the transmit frequency (column 2) only a number changes anything; "NONE" does
    // not. Every call ends with the row's redraw notice.
    void SetChannelValue(int group, int row, int column, const std::string& value);
    // Nearest existing channel for a group (1..8) / channel-in-group (1..16) reference, or 0.
    int ResolveGroupCH(int group, int ch) const;
    void RefreshGroupRefs();
    void SyncModelInfo();
    void ApplyModelInfo();
    void TakeSnapshot();
    bool IsDataChanged() const;

    // Band limits follow BandText.
    void CalcBandLimit();

    // The used channels, entries 0..CHCount-1 of CHList.
    int channelCount() const;

  private:
    Host& host_;
    DocumentObserver* observer_ = nullptr;
    DocumentObserver silent_;
};

} // namespace kx
