#pragma once
// FrmSetComm: chooses the serial port of the programming cable.
//
// Sixteen option buttons stand for ports 1..16, each with its device and adapter name
// beside it ("/dev/ttyUSB0 · FT232R USB UART"), or "not present" for a bound device that is
// not plugged in now. Every number can be chosen, also one without a device yet; a chosen
// port whose adapter is unplugged stays chosen. ReCommTimer reads the system's ports every
// second while the dialog is open, so a plugged-in adapter shows up within a second.
// Below the buttons, the device box binds the chosen number to a device: "automatic" (the
// system's numbering), one of the devices found, or any path typed in (a pseudo-terminal,
// a by-id link). Binding a device to a number takes it off any other number and moves no
// other device; USB adapters are remembered by their by-id links (PortMap). OK sets
// ComPortNo and writes "comPort" and the changed bindings to mysetup.ini at once; Cancel
// changes nothing.

#include <QDialog>
#include <QList>
#include <QMap>
#include <QSet>
#include <array>
#include <functional>

#include "platform/port_map.h"
#include "storage/config.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace kx {

class FrmSetComm : public QDialog {
    Q_OBJECT
  public:
    // comPortNo is ComPortNo, written only by OK; paths.mySetupIni() holds "comPort" and the
    // port bindings.
    FrmSetComm(const Language& lang, Paths paths, int& comPortNo, QWidget* parent = nullptr);

    // Replaces the system's port list (for tests); the ports are read again at once.
    void setScanner(std::function<QList<PortInfo>()> scanner);

    // Reads the system's ports and shows each number's device and whether it is there.
    // Run on load and on every ReCommTimer tick; keeps the chosen number.
    void updatePorts();
    // Sets captions and labels from the language file.
    void relabel();
    // Index 0..15 of the chosen button, or -1.
    int selectedIndex() const;
    // The numbering as shown now.
    const PortMap& portMap() const { return m_map; }

    QGroupBox* portGroup = nullptr;
    std::array<QRadioButton*, PortMap::kPortCount> portButtons{};
    std::array<QLabel*, PortMap::kPortCount> portLabels{}; // device and adapter beside each number
    QLabel* deviceLabel = nullptr;
    QComboBox* deviceCombo = nullptr;
    QLabel* infoLabel = nullptr; // the chosen port's device, adapter, USB identity, by-id link
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;
    QTimer* ReCommTimer = nullptr;

  private:
    void onOk();
    void onPortChosen();
    void onDeviceEdited(const QString& text);
    void onDevicePicked(int index);
    void showChosenPort();
    void fillDeviceList();

    const Language& m_lang;
    Paths m_paths;
    int& m_comPortNo;
    QButtonGroup* m_group = nullptr;
    std::function<QList<PortInfo>()> m_scanner;
    QMap<int, QString> m_savedBindings;
    QMap<int, QString> m_bindings; // as edited in the dialog, written by OK
    QSet<int> m_madeAutomatic;     // numbers set back to automatic here: not remembered again
    PortMap m_map;
    QStringList m_listedDevices;
    bool m_filling = false;
};

} // namespace kx
