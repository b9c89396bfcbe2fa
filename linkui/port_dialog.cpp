/*
 * Lets the user pick the cable's port number and bind numbers to devices. The constructor reads
 * the saved bindings and works on a copy in m_bindings. ReCommTimer calls updatePorts() every
 * second, which rebuilds m_map from the scanner and the bindings and refreshes the labels, the
 * device list and the info text. Port clicks, edits and picks in the device box change m_bindings.
 * m_filling marks text the code sets itself, so those changes are not taken as user edits. OK
 * writes the number and only the bindings that differ from the saved copy.
 */
#include "linkui/port_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "linkui/dialog_support.h"

namespace kx {

namespace {

// The ports stand in two columns of eight, 1..8 on the left and 9..16 on the right.
constexpr int kRowsPerColumn = 8;
// Width of the text beside each number; longer texts are shortened in the middle, the
// whole text is in the tooltip.
constexpr int kPortLabelWidth = Twips(3900);

} // namespace

FrmSetComm::FrmSetComm(const Language& lang, Paths paths, int& comPortNo, QWidget* parent)
    : QDialog(parent), m_lang(lang), m_paths(std::move(paths)), m_comPortNo(comPortNo),
      m_scanner(&PortMap::scanSystem) {
    setModal(true);
    setObjectName(QStringLiteral("FrmSetComm"));

    portGroup = new QGroupBox(this);
    portGroup->setObjectName(QStringLiteral("portGroup"));
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    auto* grid = new QGridLayout(portGroup);
    grid->setHorizontalSpacing(Twips(120));
    // Column 2 is the empty gap between the two columns of buttons and labels.
    grid->setColumnMinimumWidth(2, Twips(300));
    for (int i = 0; i < PortMap::kPortCount; ++i) {
        portButtons[i] = new QRadioButton(portGroup);
        portButtons[i]->setObjectName(QStringLiteral("portButton%1").arg(i + 1));
        portLabels[i] = new QLabel(portGroup);
        portLabels[i]->setObjectName(QStringLiteral("portLabel%1").arg(i + 1));
        portLabels[i]->setFixedWidth(kPortLabelWidth);
        portLabels[i]->setBuddy(portButtons[i]);
        // The button id is the index 0..15, so checkedId() gives the index and the port number is
        // id + 1.
        m_group->addButton(portButtons[i], i);
        // For i = 10: the row is 10 % 8 = 2 and the column is (10 / 8) * 3 = 3, so the button sits
        // at (2, 3) and its label at (2, 4).
        const int column = (i / kRowsPerColumn) * 3;
        grid->addWidget(portButtons[i], i % kRowsPerColumn, column);
        grid->addWidget(portLabels[i], i % kRowsPerColumn, column + 1);
    }
    deviceLabel = new QLabel(this);
    deviceLabel->setObjectName(QStringLiteral("deviceLabel"));
    deviceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    deviceCombo = new QComboBox(this);
    deviceCombo->setObjectName(QStringLiteral("deviceCombo"));
    deviceCombo->setEditable(true);
    deviceCombo->setInsertPolicy(QComboBox::NoInsert);
    deviceCombo->setMinimumWidth(Twips(4800));
    deviceLabel->setBuddy(deviceCombo);
    infoLabel = new QLabel(this);
    infoLabel->setObjectName(QStringLiteral("infoLabel"));
    infoLabel->setWordWrap(true);
    infoLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    CommandOK = new QPushButton(this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandOK->setDefault(true);
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));

    auto* deviceRow = new QHBoxLayout;
    deviceRow->addWidget(deviceLabel);
    deviceRow->addWidget(deviceCombo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(portGroup);
    layout->addLayout(deviceRow);
    layout->addWidget(infoLabel);
    layout->addStretch(1);
    layout->addLayout(buttons);

    ReCommTimer = new QTimer(this);
    ReCommTimer->setObjectName(QStringLiteral("ReCommTimer"));
    ReCommTimer->setInterval(1000);
    connect(ReCommTimer, &QTimer::timeout, this, &FrmSetComm::updatePorts);
    connect(m_group, &QButtonGroup::idClicked, this, &FrmSetComm::onPortChosen);
    connect(deviceCombo, &QComboBox::currentTextChanged, this, &FrmSetComm::onDeviceEdited);
    connect(deviceCombo, &QComboBox::activated, this, &FrmSetComm::onDevicePicked);
    connect(CommandOK, &QPushButton::clicked, this, &FrmSetComm::onOk);
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Stopping on finished means no scan runs after OK or Cancel has closed the dialog.
    connect(this, &QDialog::finished, ReCommTimer, &QTimer::stop);

    m_savedBindings = PortMap::readBindings(QString::fromStdString(m_paths.mySetupIni()));
    // m_savedBindings stays as read, so onOk can write only the numbers whose binding was changed.
    m_bindings = m_savedBindings;
    relabel();
    updatePorts();
    // An out-of-range number still checks a button: 0 becomes index 0 (port 1) and 20 becomes
    // index 15 (port 16).
    const int index = std::clamp(m_comPortNo, 1, PortMap::kPortCount) - 1;
    portButtons[index]->setChecked(true);
    // Puts the chosen number's bound path, or the automatic entry, into the device box.
    onPortChosen();
    ReCommTimer->start();
}

void FrmSetComm::setScanner(std::function<QList<PortInfo>()> scanner) {
    m_scanner = std::move(scanner);
    updatePorts();
}

void FrmSetComm::relabel() {
    setWindowTitle(LangQ(m_lang, 22000));
    portGroup->setTitle(LangQ(m_lang, 22001));
    const QString prefix = LangQ(m_lang, 22002);
    for (int i = 0; i < PortMap::kPortCount; ++i)
        portButtons[i]->setText(prefix + QString::number(i + 1));
    deviceLabel->setText(LangQOr(m_lang, linktext::kPortDevice, "Device:"));
    LabelButtons(m_lang, CommandOK, CommandCancel);
    fillDeviceList();
}

int FrmSetComm::selectedIndex() const {
    return m_group->checkedId();
}

void FrmSetComm::updatePorts() {
    // A null scanner gives an empty system list, so every number then shows only its binding or
    // "not present".
    m_map.assign(m_scanner ? m_scanner() : QList<PortInfo>{}, m_bindings);
    // A USB adapter keeps the number it shows here: OK remembers it by its by-id link.
    QMap<int, QString> remember = m_map.adaptersToRemember();
    // Numbers the user set back to automatic in this dialog are dropped from the list. Without
    // this, the next tick would bind them to their adapter again.
    for (int n : std::as_const(m_madeAutomatic))
        remember.remove(n);
    if (!remember.isEmpty()) {
        m_bindings.insert(remember);
        // The second assign reuses the ports already scanned, so the system is read only once per
        // call.
        m_map.assign(m_map.systemPorts(), m_bindings);
    }

    const QString absent = LangQOr(m_lang, linktext::kPortNotPresent, "not present");
    for (int i = 0; i < PortMap::kPortCount; ++i) {
        const PortInfo& port = m_map.ports()[i];
        const QString text = port.label(absent);
        const QFontMetrics metrics(portLabels[i]->font());
        // The label is elided in the middle to the fixed width. The full text goes into the
        // tooltip built below.
        portLabels[i]->setText(metrics.elidedText(text, Qt::ElideMiddle, kPortLabelWidth));
        QString tip = port.device.isEmpty() ? absent : port.summary();
        // The tooltip is the summary, plus the stable path when it differs from the device, plus
        // "(not present)" for a bound device that is not plugged in.
        if (!port.stablePath.isEmpty() && port.stablePath != port.device)
            tip += QLatin1Char('\n') + port.stablePath;
        if (!port.device.isEmpty() && !port.present) tip += QStringLiteral(" (") + absent + QLatin1Char(')');
        portLabels[i]->setToolTip(tip);
        portButtons[i]->setToolTip(tip);
    }
    fillDeviceList();
    showChosenPort();
}

void FrmSetComm::fillDeviceList() {
    QStringList devices;
    for (const PortInfo& p : m_map.systemPorts())
        devices << (p.stablePath.isEmpty() ? p.device : p.stablePath);
    const QString automatic = LangQOr(m_lang, linktext::kPortAutomatic, "(automatic)");
    // If the device list is unchanged and item 0 already has the current automatic caption,
    // nothing is rebuilt. The one-second scan then does not clear the box while the user types. A
    // language change alters item 0, so relabel() still forces a rebuild.
    if (devices == m_listedDevices && deviceCombo->count() > 0 && deviceCombo->itemText(0) == automatic)
        return;
    m_listedDevices = devices;
    // clear() wipes the edit text, so the text and cursor are saved here and put back at the end.
    const QString edited = deviceCombo->currentText();
    const int cursor = deviceCombo->lineEdit() ? deviceCombo->lineEdit()->cursorPosition() : 0;
    // Set while the items change, so the currentTextChanged signals from clear() and addItem() do
    // not reach onDeviceEdited and alter the bindings.
    m_filling = true;
    deviceCombo->clear();
    deviceCombo->addItem(automatic);
    for (const PortInfo& p : m_map.systemPorts()) {
        deviceCombo->addItem(p.stablePath.isEmpty() ? p.device : p.stablePath);
        deviceCombo->setItemData(deviceCombo->count() - 1, p.summary(), Qt::ToolTipRole);
    }
    deviceCombo->setEditText(edited);
    if (deviceCombo->lineEdit()) deviceCombo->lineEdit()->setCursorPosition(cursor);
    m_filling = false;
}

void FrmSetComm::showChosenPort() {
    const int index = selectedIndex();
    // selectedIndex() is -1 when no button is checked, and m_map.ports() must not be indexed with
    // it.
    if (index < 0) return;
    const PortInfo& port = m_map.ports()[index];
    const QString absent = LangQOr(m_lang, linktext::kPortNotPresent, "not present");
    if (port.device.isEmpty()) {
        infoLabel->setText(absent);
        return;
    }
    // Paths never break across lines, or a user could not tell where one ends.
    QStringList lines{UnbreakablePath(port.label(absent))};
    if (const QString usb = port.usbIdentity(); !usb.isEmpty()) lines << QStringLiteral("USB ") + usb;
    // Shows the raw device when the shown name differs from it; otherwise shows the stable path,
    // if there is one.
    if (port.device != port.shownDevice())
        lines << UnbreakablePath(port.device);
    else if (!port.stablePath.isEmpty())
        lines << UnbreakablePath(port.stablePath);
    infoLabel->setText(lines.join(QLatin1Char('\n')));
}

void FrmSetComm::onPortChosen() {
    const int index = selectedIndex();
    if (index < 0) return;
    const QString bound = m_bindings.value(index + 1);
    m_filling = true;
    // An unbound number shows item 0, the automatic caption. m_filling keeps this from being read
    // back as an edit.
    deviceCombo->setEditText(bound.isEmpty() ? deviceCombo->itemText(0) : bound);
    m_filling = false;
    showChosenPort();
}

void FrmSetComm::onDeviceEdited(const QString& text) {
    if (m_filling) return;
    const int index = selectedIndex();
    if (index < 0) return;
    const int portNo = index + 1;
    const QString path = text.trimmed();
    // While typing, only this number changes; a finished choice also takes the device off
    // other numbers (onDevicePicked, onOk), so a half-typed path never unbinds anything.
    if (path.isEmpty() || path == deviceCombo->itemText(0)) {
        // Clearing the text or typing the automatic caption unbinds the number and marks it, so
        // updatePorts() will not bind it again.
        m_bindings.remove(portNo);
        m_madeAutomatic.insert(portNo);
    } else {
        m_bindings.insert(portNo, path);
        m_madeAutomatic.remove(portNo);
    }
    // updatePorts() can rebuild the list under the user's typing, so the typed text and the cursor
    // are put back afterwards.
    const QString typed = deviceCombo->currentText();
    const int cursor = deviceCombo->lineEdit() ? deviceCombo->lineEdit()->cursorPosition() : 0;
    updatePorts();
    m_filling = true;
    deviceCombo->setEditText(typed);
    if (deviceCombo->lineEdit()) deviceCombo->lineEdit()->setCursorPosition(cursor);
    m_filling = false;
}

void FrmSetComm::onDevicePicked(int index) {
    const int chosen = selectedIndex();
    if (chosen < 0) return;
    // Item 0 (automatic) or no item gives an empty path. Any other item passes its listed device
    // path to withBinding for the chosen number.
    const QString path = index <= 0 ? QString() : deviceCombo->itemText(index);
    m_bindings = PortMap::withBinding(m_bindings, chosen + 1, path);
    if (path.isEmpty()) m_madeAutomatic.insert(chosen + 1);
    updatePorts();
}

void FrmSetComm::onOk() {
    const int index = selectedIndex();
    if (index >= 0) {
        // ComPortNo is changed through the reference, and "comPort" is written to mysetup.ini at
        // once.
        m_comPortNo = index + 1;
        WriteMySetupKey(m_paths, "comPort", m_comPortNo);
        if (m_bindings.contains(m_comPortNo))
            m_bindings = PortMap::withBinding(m_bindings, m_comPortNo, m_bindings.value(m_comPortNo));
    }
    const QString file = QString::fromStdString(m_paths.mySetupIni());
    for (int n = 1; n <= PortMap::kPortCount; ++n) {
        // Only changed numbers are written. For example, saved {3: "/dev/ttyUSB0"} and edited {}
        // write number 3 with an empty value.
        if (m_bindings.value(n) != m_savedBindings.value(n))
            PortMap::writeBinding(file, n, m_bindings.value(n));
    }
    accept();
}

} // namespace kx
