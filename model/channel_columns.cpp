/*
 * Holds the channel column table as one static vector, built on the first call and never changed
 * afterwards, so the references and pointers handed out stay valid for the whole run. Lookups walk
 * the table by column code. A column's stored value is read through its pointer to a CHInfo
 * member. The PMR446 frequency list is a second fixed table built the same way.
 */
#include "model/channel_columns.h"

namespace kx {

const std::vector<ChannelColumn>& ChannelColumns() {
    using K = ColumnKind;
    // Choice lists give one text ID per stored value: TxPower's edit list of three IDs stands for
    // values 0, 1 and 2. A header ID of 0 keeps a column out of the table, and AutoDial2 shares
    // AutoDial1's edit label ID.
    static const std::vector<ChannelColumn> columns{
        {1, "RxFre", K::RxFrequency, 14002, 15002, {}, {}, nullptr},
        {2, "TxFre", K::TxFrequency, 14003, 15003, {}, {}, nullptr},
        {4, "RxTone", K::Tone, 14005, 15005, {}, {}, &CHInfo::RxTone},
        {5, "TxTone", K::Tone, 14006, 15006, {}, {}, &CHInfo::TxTone},
        {6,
         "TxPower",
         K::Choice,
         14007,
         15007,
         {14014, 14015, 14016},
         {15044, 15045, 15046},
         &CHInfo::TxPower},
        {7, "ScanSkip", K::Switch, 14008, 15014, {14017, 14018}, {}, &CHInfo::ScanSkip},
        {8, "OptSignal", K::Choice, 14009, 15008, {14013, 14019}, {15030, 15043}, &CHInfo::OptSignal},
        {9,
         "CHSpacing",
         K::Choice,
         14010,
         15010,
         {14020, 14021, 14022},
         {15040, 15041, 15042},
         &CHInfo::CHSpacing},
        {10, "PTTID", K::Choice, 0, 15009, {}, {15030, 15037, 15038, 15039}, &CHInfo::PTTID},
        {11, "BusyLock", K::Choice, 0, 15011, {}, {15030, 15031, 15032, 15033}, &CHInfo::BusyLock},
        {12, "ScramTalk", K::Choice, 0, 15012, {}, {15034, 15035}, &CHInfo::ScramTalk},
        {13, "AutoDial1", K::AutoDial, 0, 15013, {}, {}, &CHInfo::AutoDial1},
        {14, "VoiceEncrypt", K::Switch, 0, 15015, {}, {}, &CHInfo::VoiceEncrypt},
        {15, "TxInhibit", K::Switch, 0, 15016, {}, {}, &CHInfo::TxInhibit},
        {16, "Talkaround", K::Switch, 0, 15017, {}, {}, &CHInfo::Talkaround},
        {17, "Scrambler", K::Switch, 0, 15018, {}, {}, &CHInfo::Scrambler},
        {18, "Whisper", K::Switch, 0, 15019, {}, {}, &CHInfo::Whisper},
        {19, "Compander", K::Switch, 0, 15020, {}, {}, &CHInfo::Compander},
        {21, "SignalLogic", K::Choice, 0, 15022, {}, {15050, 15051}, &CHInfo::SignalLogic},
        {22, "AutoDial2", K::AutoDial, 0, 15013, {}, {}, &CHInfo::AutoDial2},
    };
    return columns;
}

const ChannelColumn* FindChannelColumn(int code) {
    for (const ChannelColumn& c : ChannelColumns())
        if (c.code == code) return &c;
    return nullptr;
}

std::optional<int> ChannelColumnValue(const CHInfo& ch, int code) {
    const ChannelColumn* c = FindChannelColumn(code);
    // Codes without a row and the two frequency columns, whose member is nullptr, both yield
    // nullopt.
    if (!c || !c->member) return std::nullopt;
    return ch.*(c->member);
}

const std::vector<std::string>& Pmr446Frequencies() {
    // The eight frequencies lie 12.5 kHz apart, from 446.00625 to 446.09375 MHz.
    static const std::vector<std::string> list{"446.00625", "446.01875", "446.03125", "446.04375",
                                               "446.05625", "446.06875", "446.08125", "446.09375"};
    return list;
}

} // namespace kx
