#include "linkui/port_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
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

FrmSetComm::FrmSetComm(const Language& lang, Paths paths, int& comPortNo, QWidget* parent)
    : QDialog(parent), m_lang(lang), m_paths(std::move(paths)), m_comPortNo(comPortNo),
      m_scanner(&PortMap::scanSystem) {
    setModal(true);
    setObjectName(QStringLiteral("FrmSetComm"));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    auto* grid = new QGridLayout(Frame1);
    for (int i = 0; i < PortMap::kPortCount; ++i) {
        Option1[i] = new QRadioButton(Frame1);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        m_group->addButton(Option1[i], i);
        grid->addWidget(Option1[i], i % 4, i / 4);
    }
    LabelDevice = new QLabel(this);
    LabelDevice->setObjectName(QStringLiteral("LabelDevice"));
    LabelDevice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ComboDevice = new QComboBox(this);
    ComboDevice->setObjectName(QStringLiteral("ComboDevice"));
    ComboDevice->setEditable(true);
    ComboDevice->setInsertPolicy(QComboBox::NoInsert);
    ComboDevice->setMinimumWidth(Twips(4800));
    LabelInfo = new QLabel(this);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    LabelInfo->setWordWrap(true);
    CommandOK = new QPushButton(this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandOK->setDefault(true);
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));

    auto* deviceRow = new QHBoxLayout;
    deviceRow->addWidget(LabelDevice);
    deviceRow->addWidget(ComboDevice, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(deviceRow);
    layout->addWidget(LabelInfo);
    layout->addLayout(buttons);
    resize(Twips(6600), Twips(4200));

    ReCommTimer = new QTimer(this);
    ReCommTimer->setObjectName(QStringLiteral("ReCommTimer"));
    ReCommTimer->setInterval(1000);
    connect(ReCommTimer, &QTimer::timeout, this, &FrmSetComm::ReCommTimer_Timer);
    connect(m_group, &QButtonGroup::idClicked, this, &FrmSetComm::Option1_Click);
    connect(ComboDevice, &QComboBox::currentTextChanged, this, &FrmSetComm::ComboDevice_Edited);
    connect(CommandOK, &QPushButton::clicked, this, &FrmSetComm::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::finished, ReCommTimer, &QTimer::stop);

    m_savedBindings = PortMap::readBindings(QString::fromStdString(m_paths.mySetupIni()));
    m_bindings = m_savedBindings;
    ChangShowByLanguage();
    CheckComm();
    const int index = std::clamp(m_comPortNo, 1, PortMap::kPortCount) - 1;
    Option1[index]->setChecked(true);
    showSelectedPort();
    ReCommTimer->start();
}

void FrmSetComm::setScanner(std::function<QList<PortInfo>()> scanner) {
    m_scanner = std::move(scanner);
    CheckComm();
}

void FrmSetComm::ChangShowByLanguage() {
    setWindowTitle(LangQ(m_lang, 22000));
    Frame1->setTitle(LangQ(m_lang, 22001));
    const QString prefix = LangQ(m_lang, 22002);
    for (int i = 0; i < PortMap::kPortCount; ++i)
        Option1[i]->setText(prefix + QString::number(i + 1));
    LabelDevice->setText(LangQOr(m_lang, linktext::kPortDevice, "Device:"));
    LabelButtons(m_lang, CommandOK, CommandCancel);
    fillDeviceList();
}

int FrmSetComm::selectedIndex() const {
    return m_group->checkedId();
}

void FrmSetComm::CheckComm() {
    m_map.assign(m_scanner ? m_scanner() : QList<PortInfo>{}, m_bindings);
    const QString absent = LangQOr(m_lang, linktext::kPortNotPresent, "not present");
    for (int i = 0; i < PortMap::kPortCount; ++i) {
        const PortInfo& port = m_map.ports()[i];
        // A disabled radio button keeps its checked state, so the selection survives.
        Option1[i]->setEnabled(port.present);
        QString tip = port.device.isEmpty() ? absent : port.summary();
        if (!port.device.isEmpty() && !port.present) tip += QStringLiteral(" (") + absent + QLatin1Char(')');
        Option1[i]->setToolTip(tip);
    }
    fillDeviceList();
    showSelectedPort();
}

void FrmSetComm::fillDeviceList() {
    QStringList devices;
    for (const PortInfo& p : m_map.systemPorts())
        devices << (p.stablePath.isEmpty() ? p.device : p.stablePath);
    const QString automatic = LangQOr(m_lang, linktext::kPortAutomatic, "(automatic)");
    if (devices == m_listedDevices && ComboDevice->count() > 0 && ComboDevice->itemText(0) == automatic)
        return;
    m_listedDevices = devices;
    m_filling = true;
    const QString edited = ComboDevice->currentText();
    ComboDevice->clear();
    ComboDevice->addItem(automatic);
    for (const PortInfo& p : m_map.systemPorts()) {
        ComboDevice->addItem(p.stablePath.isEmpty() ? p.device : p.stablePath);
        ComboDevice->setItemData(ComboDevice->count() - 1, p.summary(), Qt::ToolTipRole);
    }
    ComboDevice->setEditText(edited);
    m_filling = false;
}

void FrmSetComm::showSelectedPort() {
    const int index = selectedIndex();
    if (index < 0) return;
    const int portNo = index + 1;
    m_filling = true;
    const QString bound = m_bindings.value(portNo);
    ComboDevice->setEditText(bound.isEmpty() ? ComboDevice->itemText(0) : bound);
    m_filling = false;
    const PortInfo& port = m_map.ports()[index];
    LabelInfo->setText(port.device.isEmpty() ? LangQOr(m_lang, linktext::kPortNotPresent, "not present")
                                             : port.summary());
}

void FrmSetComm::Option1_Click(int) {
    showSelectedPort();
}

void FrmSetComm::ComboDevice_Edited(const QString& text) {
    if (m_filling) return;
    const int index = selectedIndex();
    if (index < 0) return;
    const QString path = text.trimmed();
    if (path.isEmpty() || path == ComboDevice->itemText(0))
        m_bindings.remove(index + 1);
    else
        m_bindings.insert(index + 1, path);
    const QString typed = ComboDevice->currentText();
    const int cursor = ComboDevice->lineEdit() ? ComboDevice->lineEdit()->cursorPosition() : 0;
    CheckComm();
    // Keep what the user is typing where it was.
    m_filling = true;
    ComboDevice->setEditText(typed);
    if (ComboDevice->lineEdit()) ComboDevice->lineEdit()->setCursorPosition(cursor);
    m_filling = false;
}

void FrmSetComm::ReCommTimer_Timer() {
    const int selected = selectedIndex();
    const QString typed = ComboDevice->currentText();
    CheckComm();
    if (selected >= 0) Option1[selected]->setChecked(true);
    m_filling = true;
    ComboDevice->setEditText(typed);
    m_filling = false;
}

void FrmSetComm::CommandOK_Click() {
    const int index = selectedIndex();
    if (index >= 0) {
        m_comPortNo = index + 1;
        WriteMySetupKey(m_paths, "comPort", m_comPortNo);
    }
    const QString file = QString::fromStdString(m_paths.mySetupIni());
    for (int n = 1; n <= PortMap::kPortCount; ++n) {
        if (m_bindings.value(n) != m_savedBindings.value(n))
            PortMap::writeBinding(file, n, m_bindings.value(n));
    }
    accept();
}

} // namespace kx
