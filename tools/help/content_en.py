# English texts of the help book. Built into HTML by tools/make_help.py.
# PAGES: topic -> (title, body HTML). [[n]] links to topic n.


def ui(s):
    return '<span class="ui">%s</span>' % s


def key(s):
    return '<span class="key">%s</span>' % s


def table(head, rows):
    out = ['<table class="grid" border="1" cellspacing="0" cellpadding="4" width="100%">', "<tr>"]
    out += ["<th>%s</th>" % h for h in head]
    out.append("</tr>")
    for r in rows:
        out.append("<tr>" + "".join("<td>%s</td>" % c for c in r) + "</tr>")
    out.append("</table>")
    return "\n".join(out)


def note(s):
    return '<p class="note"><b>Note:</b> %s</p>' % s


def tip(s):
    return '<p class="tip"><b>Tip:</b> %s</p>' % s


LOCK_NOTE = note("When the configuration is locked for editing (a service setting), the window shows every "
                 "value but none can be changed.")
STORED_AT_ONCE = ("<p>Like every editor window, this window has no OK or Cancel button: each choice is "
                  "stored in the configuration the moment you make it. Close the window with "
                  + ui("Close") + "; " + ui("Help") + " opens this page.</p>")

PAGES = {}

# ---------------------------------------------------------------- File menu
PAGES["100"] = ("File menu", """
<p class="summary">The File menu handles the configuration as a data file: start a new one, open a saved one,
save it, print it and leave the program.</p>
""" + table(["Item", "Shortcut", "What it does"], [
    ["[[101|New]]", key("Ctrl+N"), "Starts a new configuration from the model's template."],
    ["[[102|Open...]]", key("Ctrl+O"), "Loads a configuration from a .dat data file."],
    ["[[103|Save]]", "", "Saves the configuration under its current file name."],
    ["[[104|Save As...]]", "", "Saves the configuration under a new file name."],
    ["Print...", "", "Prints a report of the configuration (see below)."],
    ["[[105|Exit]]", "", "Closes the program."],
]) + """
<h2>Data files</h2>
<p>A configuration is kept as a data file with the extension <code>.dat</code>. Beside it the program writes
a small companion file with the same name and the extension <code>.NVD</code>, which holds the emergency alarm
mode. Keep both files together when you copy a configuration to another computer; without the companion file
the alarm mode is taken as <i>on</i>.</p>
<p>Data files are independent of the computer: a file saved on one machine can be opened on another and
written to any KX-R10WLT radio.</p>
<h2>Printing a report</h2>
<p><span class="ui">Print...</span> (also the printer button of the toolbar) opens the print selection. Tick the
sections you want on paper: the channels (as a table, or in detail with every channel field), the optional
features, DTMF, keys, scan, emergency alert, embedded message and the radio information. At least one
section must be ticked. <span class="ui">Printer Setup</span> chooses the printer and paper; the buttons to select
or clear all sections save clicks. Each section starts on a new page; every page carries the model, the band,
the file name, the date and a page number. The report shows the values exactly as the editor windows show them,
in the current language.</p>
""")

PAGES["101"] = ("New", """
<p class="summary">Starts a new configuration for the KX-R10WLT.</p>
<p>Choose <span class="ui">File &gt; New</span> or press """ + key("Ctrl+N") + """. When the open configuration has
changes that were not saved, the program first asks whether to save them:</p>
<ul>
<li><b>Yes</b> saves the configuration to its file (an untitled configuration is saved as
<code>new.dat</code> in the current folder), then goes on;</li>
<li><b>No</b> goes on without saving;</li>
<li><b>Cancel</b> also goes on to the next question.</li>
</ul>
<p>The program then asks you to confirm that a new configuration is to be started; only <b>OK</b> replaces the
configuration. All editor windows close, the new configuration is built from the model's template file and the
channel table opens. A new configuration is untitled (<code>new.dat</code>) until you save it.</p>
<p>The <span class="ui">New</span> button of the toolbar starts a new configuration at once, without these
questions. Use it only when you are sure the open configuration can be discarded.</p>
""" + note("Without a template file a new configuration holds a single channel (channel 1 on 446.50000 MHz) "
           "and the factory defaults of every setting."))

PAGES["102"] = ("Open", """
<p class="summary">Loads a saved configuration from a data file.</p>
<p>Choose <span class="ui">File &gt; Open...</span>, press """ + key("Ctrl+O") + """ or click the open button of
the toolbar. If the current configuration has unsaved changes you are asked whether to save it first
(<b>Yes</b> saves and continues, <b>No</b> continues, <b>Cancel</b> stops). Then pick a <code>.dat</code> file in
the file dialog.</p>
<p>On success all editor windows close, the configuration from the file replaces the current one, the channel
table opens and the title bar shows the file name. The model and band stored in the file become the current
ones.</p>
<h2>When a file is refused</h2>
<ul>
<li><b>Wrong size</b>: the file is not a KX-R10WLT data file (or it is damaged). Nothing changes.</li>
<li><b>No valid version</b>: the file does not start with a data version. Nothing changes.</li>
<li><b>Other data version</b>: the file was made by another version of the software. The program names both
versions and offers to start the installed version that handles the file.</li>
<li><b>Read error</b>: the file cannot be read (permissions, removed medium). Nothing changes.</li>
</ul>
""")

PAGES["103"] = ("Save", """
<p class="summary">Saves the configuration under its current file name.</p>
<p>Choose <span class="ui">File &gt; Save</span> or click the save button of the toolbar. The program asks for
confirmation, naming the file; <b>OK</b> overwrites it. The data file and its <code>.NVD</code> companion file
are written.</p>
<p>A configuration that has no file yet (a new configuration, or one just read from a radio) is handled by
[[104]], which asks for a file name.</p>
""" + tip("Save a configuration read from a radio before you change it. You can always write that file back "
          "if the radio has to be returned to its original state."))

PAGES["104"] = ("Save As", """
<p class="summary">Saves the configuration under a new file name.</p>
<p>Choose <span class="ui">File &gt; Save As...</span>. The file dialog proposes the current file name
(<code>new.dat</code> for an untitled configuration). Choose a folder and a name ending in <code>.dat</code> and
confirm. From then on the configuration belongs to the new file, and the title bar shows its name.</p>
""" + note("The file dialog may not ask before replacing an existing file of the same name. Check the name "
           "before you confirm.") + """
<p>If the file cannot be written (for example a folder without write permission), an error message appears
and the configuration keeps its previous file name.</p>
""")

PAGES["105"] = ("Exit", """
<p class="summary">Closes the program.</p>
<p>Choose <span class="ui">File &gt; Exit</span> or close the main window. When the configuration has unsaved
changes the program asks whether to save them: <b>Yes</b> saves (an untitled configuration goes through the
file dialog), <b>No</b> discards them, <b>Cancel</b> keeps the program open.</p>
<p>On the way out the program remembers the size and position of its main window, closes the serial port and
stores its settings, so the next start looks the same.</p>
""")

# ---------------------------------------------------------------- Edit menu
PAGES["300"] = ("Edit menu", """
<p class="summary">The Edit menu opens the editor windows of the configuration. The same windows open from the
tree on the left of the main window.</p>
""" + table(["Item", "Opens"], [
    ["Channels", "[[3100]]: the 128 channels in 8 groups of 16."],
    ["Optional Features", "[[3200]]: squelch, voice prompt, time-out timer, VOX, battery save and more."],
    ["DTMF", "[[3300]]: DTMF timing, own ID, PTT ID, stun and kill codes, 16 memory codes."],
    ["Keys", "[[3400]]: functions of the programmable keys PF1 and PF2."],
    ["Scan", "[[3500]]: scan mode, priority channels, return channel, resume delays."],
    ["Emergency Alert", "[[3600]]: what the radio does when the emergency key is held."],
    ["Embedded Message", "[[3700]]: four lines of text kept in the radio."],
    ["Read Radio Information", "[[3800]]: reads the dealer and service information from the radio."],
    ["Channel Batch Set...", "[[3900]]: fills a range of channels in one run (service installations)."],
]) + """
<p>Each editor window exists once: choosing an editor that is already open brings it to the front. New windows
are cascaded inside the main window. Every change you make in an editor is stored in the configuration at
once; there is nothing to confirm. Use [[103|Save]] to keep the changes in a file and
[[402|Write to Radio]] to send them to the radio.</p>
<p>Press """ + key("F1") + """ while a menu item is highlighted, or the <span class="ui">Help</span> button of an
editor window, to open its help page.</p>
""")

# ---------------------------------------------------------------- Program menu
PAGES["400"] = ("Program menu", """
<p class="summary">The Program menu talks to the radio over the programming cable.</p>
""" + table(["Item", "Shortcut", "What it does"], [
    ["[[401|Read from Radio]]", key("Ctrl+R"), "Reads the radio's configuration into the program."],
    ["[[402|Write to Radio]]", key("Ctrl+W"), "Writes the configuration into the radio."],
    ["[[403|Programming Password...]]", key("Ctrl+P"), "Enters the radio's programming password beforehand."],
]) + """
<p>Before the first transfer choose the serial port of the cable with
<span class="ui">Settings &gt; [[501|Serial Port]]</span>. Only one radio is programmed at a time.</p>
<h2>Getting the radio ready</h2>
<ol>
<li>Switch the radio off and plug the programming cable into the radio's accessory socket and into the
computer.</li>
<li>Switch the radio on. Keep the volume low and do not press any key while the transfer runs.</li>
<li>Make sure the battery is charged: a transfer that stops half-way has to be repeated.</li>
</ol>
""")

PAGES["401"] = ("Read from Radio", """
<p class="summary">Reads the whole configuration of the connected radio into the program.</p>
<ol>
<li>Connect the radio as described in [[400]] and check the port in [[501]].</li>
<li>Choose <span class="ui">Program &gt; Read from Radio</span>, press """ + key("Ctrl+R") + """ or click the
read button of the toolbar.</li>
<li>Confirm the question with <b>OK</b>. A progress window shows how far the transfer has come.</li>
<li>When the program reports that the read is complete, click <b>OK</b>. The configuration from the radio
replaces the one in the program and the channel table opens on it.</li>
</ol>
<p>The configuration read is untitled (<code>new.dat</code>): use [[104|Save As]] to keep it in a file.</p>
<h2>What can happen on the way</h2>
""" + table(["Message", "Meaning and remedy"], [
    ["The port cannot be opened", "The chosen port does not exist, is used by another program, or you are not "
     "allowed to use it. See [[501]] and [[troubleshooting]]."],
    ["The radio does not answer (OK retries, Cancel stops)", "Check that the radio is switched on, the cable is "
     "firmly plugged in at both ends and the right port is chosen. <b>OK</b> starts the transfer again from the "
     "beginning."],
    ["Password", "The radio is protected by a programming password. Type it; see [[403]]. A wrong password ends "
     "the transfer with <i>PassWord Failure!</i>"],
    ["Model mismatch (PC is ... / Radio is ...)", "The radio is not a KX-R10WLT of the kind the open configuration "
     "is for. Nothing is changed."],
    ["Version question", "The radio carries a data version that another version of this software handles; the "
     "program offers to start that version."],
]) + """
<p>The progress window has a <span class="ui">Cancel</span> button. Cancelling a read leaves the configuration in
the program exactly as it was; nothing is taken over from a read that did not complete.</p>
""" + note("A radio of another band is refused without a message. Make sure the radio is a KX-R10WLT (band "
           "446 - 447 MHz)."))

PAGES["402"] = ("Write to Radio", """
<p class="summary">Writes the configuration from the program into the connected radio.</p>
<ol>
<li>Connect the radio as described in [[400]] and check the port in [[501]].</li>
<li>Choose <span class="ui">Program &gt; Write to Radio</span>, press """ + key("Ctrl+W") + """ or click the
write button of the toolbar. Values still being edited in the open windows are taken over first.</li>
<li>Confirm the question with <b>OK</b>. The progress window shows how far the transfer has come.</li>
<li>When the program reports that the write is complete, switch the radio off and on again and check the
channels.</li>
</ol>
<p>The write sends the channels and every radio-wide setting (optional features, DTMF, keys, scan, emergency
alert and embedded message). The radio keeps its own dealer information (see [[3800]]) and its own version
information.</p>
<h2>When the radio refuses</h2>
<ul>
<li>Some radios are set to refuse programming; the program then shows a message and writes nothing.</li>
<li>A radio of another model or band, a wrong password or a radio that does not answer are handled as in
[[401]]; after a refused write the radio still holds its previous configuration.</li>
</ul>
""" + note("The progress window has a <span class=\"ui\">Cancel</span> button. A write that is cancelled or "
           "interrupted can leave the radio partly programmed: write the configuration again before you use "
           "the radio.") + tip("Before writing to a radio you do not know, read it and save its configuration "
                              "to a file first."))

PAGES["403"] = ("Programming Password", """
<p class="summary">Enters the programming password of a protected radio before a transfer.</p>
<p>A radio can be protected with a programming password of up to four characters. The program checks it at the
start of every read and write. Choose <span class="ui">Program &gt; Programming Password...</span> (""" + key("Ctrl+P") + """),
type the password (it shows as <code>****</code>) and click <b>OK</b>. The password is then used for every
transfer until the program ends; it is never stored in a file.</p>
<ul>
<li>A radio without a password is read and written without any question.</li>
<li>If you have not entered the password, or it does not match, the program asks for it during the transfer.
A wrong answer ends the transfer with the message <i>PassWord Failure!</i></li>
<li>Passwords are case-sensitive; blanks at the end are ignored.</li>
</ul>
""")

# ---------------------------------------------------------------- Settings menu
PAGES["500"] = ("Settings menu", """
<p class="summary">Settings of the program itself.</p>
""" + table(["Item", "Shortcut", "What it does"], [
    ["[[501|Serial Port...]]", "", "Chooses the serial port of the programming cable."],
    ["[[502|Language...]]", "", "Switches between English and Chinese (service installations)."],
    ["[[503|Initialize Data]]", "", "Starts a new configuration, like File &gt; New."],
    ["[[504|Channel Editing Options]]", key("Ctrl+H"), "How paste and delete behave; transmit frequency or offset."],
]))

PAGES["501"] = ("Serial Port", """
<p class="summary">Chooses the serial port to which the programming cable is connected.</p>
<p>Choose <span class="ui">Settings &gt; Serial Port...</span> or click the port button of the toolbar. The dialog shows
the port numbers 1 to 16 (<b>COM1</b> to <b>COM16</b>). Ports that are present on the computer can be chosen; the others are
greyed out. The list is refreshed every second, so a USB cable plugged in while the dialog is open appears within
a moment. Select the port and click <b>OK</b>; the choice is remembered for the next start. The status bar shows
the port in use.</p>
<h2>Port numbers and devices</h2>
<p>Each port number stands for a serial device of the computer, for example:</p>
""" + table(["Device", "Typical use"], [
    ["<code>/dev/ttyUSB0</code>, <code>/dev/ttyUSB1</code>, ...", "USB programming cables with a USB-serial "
     "converter chip"],
    ["<code>/dev/ttyACM0</code>, ...", "USB cables that present themselves as a modem-class device"],
    ["<code>/dev/ttyS0</code>, ...", "built-in serial ports"],
]) + """
<p>You can bind a port number to any device path in the dialog, for example to a stable name under
<code>/dev/serial/by-id/</code> (which does not change when cables are plugged in a different order) or to the
device printed by the virtual radio (below).</p>
<h2>Permission to use the port</h2>
<p>On most Linux systems serial devices belong to the group <code>dialout</code>. If the program reports that the
port cannot be opened although the cable is plugged in, add your user to that group and log in again:</p>
<pre>sudo usermod -aG dialout $USER</pre>
<p>Also make sure no other program (a terminal program, a modem manager) holds the port open.</p>
<h2>Trying the program without a radio</h2>
<p>The program comes with a virtual radio for practice and demonstrations. Start it in a terminal:</p>
<pre>kxr10wlt-cli simulate</pre>
<p>It prints the path of a serial device. Bind a free port number to that path in this dialog, choose it, and
read and write as with a real radio. Stop the virtual radio with """ + key("Ctrl+C") + """ in its terminal.</p>
""")

PAGES["502"] = ("Language", """
<p class="summary">Switches the language of the program between English and Chinese.</p>
<p>Choose <span class="ui">Settings &gt; Language...</span>, pick <b>English</b> or <b>Chinese (简体中文)</b> and click
<b>OK</b>. When the main window becomes active again, it relabels itself, closes the editor windows and reopens
the channel table in the new language. The help pages and the background follow the language. The choice is
remembered for the next start.</p>
<p>The configuration itself is not affected: channels and settings stay as they are, and data files can be
exchanged between both languages.</p>
""" + note("The Language item is offered on installations prepared for service; otherwise the program starts "
           "in English."))

PAGES["503"] = ("Initialize Data", """
<p class="summary">Resets the configuration in the program to a new one.</p>
<p><span class="ui">Settings &gt; Initialize Data</span> does exactly what [[101|File &gt; New]] does: it offers to
save unsaved changes, asks for confirmation and then builds a new configuration from the model's template,
closing all editor windows and reopening the channel table.</p>
<p>Initialize Data only affects the configuration in the program. The radio is changed only when you
[[402|write]] the new configuration to it.</p>
""")

PAGES["504"] = ("Channel Editing Options", """
<p class="summary">Decides how the channel commands paste and delete behave, and how the transmit frequency is
shown.</p>
<p>Choose <span class="ui">Settings &gt; Channel Editing Options...</span> (""" + key("Ctrl+H") + """). Tick the
options you want and click <b>Yes</b> to store them; <b>No</b> closes the dialog without a change.</p>
""" + table(["Option", "When ticked"], [
    ["Paste without asking", "[[903|Paste]] does not ask; the next option decides."],
    ["Paste inserts (instead of overwriting)", "Paste first makes room at the selected position (the following "
     "channels of the group move down one position) instead of overwriting the channel there."],
    ["Delete without asking", "[[905|Delete Channel]] (and Cut) do not ask; the next option decides."],
    ["Delete moves the following channels up", "After deleting, the following channels of the group move up one "
     "position to close the gap."],
    ["Show the TX frequency as an offset", "The transmit column of the channel table and the channel details "
     "dialog show the offset (for example <code>+5.00000</code>) instead of the transmit frequency. See [[3103]]."],
]) + """
<p>The answers you give in the paste and delete questions with <i>Do not ask again</i> ticked change the same
options. The options are kept for the next start.</p>
""" + note("The offset display always starts switched off when the program starts."))

# ---------------------------------------------------------------- View menu
PAGES["600"] = ("View menu", """
<p class="summary">Shows or hides parts of the main window.</p>
""" + table(["Item", "What it does"], [
    ["[[601|Navigation Pane]]", "Shows or hides the tree on the left."],
    ["[[602|Toolbar]]", "Shows or hides the toolbar."],
    ["[[603|Status Bar]]", "Shows or hides the status bar."],
]) + "<p>A tick in front of an item shows that the part is visible.</p>")

PAGES["601"] = ("Navigation Pane", """
<p class="summary">Shows or hides the tree pane on the left of the main window.</p>
<p>The tree lists the parts of the configuration under the model name <b>KX-R10WLT</b>: channels,
optional features, DTMF, keys, scan, emergency alert, embedded message and radio information. Click an
entry to open its editor window (the radio information entry reads the information from the radio).</p>
<p>Drag the bar at the right edge of the pane to make it wider or narrower. The small close button at the top of
the pane hides it; <span class="ui">View &gt; Navigation Pane</span> shows it again.</p>
""")

PAGES["602"] = ("Toolbar", """
<p class="summary">Shows or hides the toolbar below the menu bar.</p>
""" + table(["Button", "Command"], [
    ["New", "[[101|new configuration]] at once, without questions"],
    ["Open", "[[102]]"],
    ["Save", "[[103]]"],
    ["Print", "print selection (see [[100]])"],
    ["Read from Radio", "[[401]]"],
    ["Serial Port", "[[501]]"],
    ["Write to Radio", "[[402]]"],
    ["Cut Channel, Copy Channel, Paste Channel, Insert Channel, Delete Channel, Move Channel Up, Move Channel Down",
     "the [[900|channel commands]]; shown only while the channel table is the active window"],
    ["About", "[[802]]"],
]) + "<p>Rest the mouse pointer on a button to see its name.</p>")

PAGES["603"] = ("Status Bar", """
<p class="summary">Shows or hides the status bar at the bottom of the main window.</p>
<p>The status bar shows, from left to right: the status, the model and band of the configuration
(<code>KX-R10WLT[446 - 447 MHz]</code>), the serial port in use (for example <code>Port: COM1</code>), and the
current date and time.</p>
""")

# ---------------------------------------------------------------- Window menu
PAGES["700"] = ("Window menu", """
<p class="summary">Arranges the editor windows inside the main window.</p>
""" + table(["Item", "What it does"], [
    ["[[701|Cascade]]", "Arranges the open windows in an overlapping cascade."],
    ["[[702|Close All]]", "Closes every editor window."],
]) + """
<p>Below these items the menu lists the open windows; choose one to bring it to the front.</p>
""")

PAGES["701"] = ("Cascade", """
<p class="summary">Arranges the open editor windows one behind the other, each slightly offset, so that every
title bar can be seen and clicked.</p>
<p>The program also cascades the windows by itself whenever an editor window opens.</p>
""")

PAGES["702"] = ("Close All", """
<p class="summary">Closes every open editor window.</p>
<p>Nothing is lost: the editors store every change in the configuration as soon as it is made. Reopen a window
from the [[300|Edit menu]] or the tree.</p>
""")

# ---------------------------------------------------------------- Help menu
PAGES["800"] = ("Help menu", """
<p class="summary">Opens this help and the program information.</p>
""" + table(["Item", "What it does"], [
    ["[[801|Help Topics]]", "Opens the contents of the help."],
    ["[[802|About...]]", "Shows the program name and version."],
]) + """
<p>Context help: press """ + key("F1") + """ on a highlighted menu item, or click <span class="ui">Help</span> in
an editor window, to open the page about it. In the channel table and the channel details dialog the page follows
the field you are editing.</p>
""")

PAGES["801"] = ("Help Topics", """
<p class="summary">Opens the help at its contents page.</p>
<p>The help is shown in the language of the program. Use the links to move between pages; every page has a
link back to the contents and a list of related topics.</p>
""")

PAGES["802"] = ("About", """
<p class="summary">Shows the name, version and a short description of the program.</p>
<p>Quote the version shown here when you report a problem. Close the box with its button.</p>
""")

# ---------------------------------------------------------------- Channel edit menu
_CHMENU = """
<p>The channel commands act on the channel at the selected row of the [[3100|channel table]] in the group shown.
They are in the <span class="ui">Channel</span> menu, on the toolbar and in the menu that opens with a
right click on a row; they are available only while the channel table is the active window.</p>
"""

PAGES["900"] = ("Channel menu", """
<p class="summary">Commands that work on whole channels of the channel table.</p>
""" + _CHMENU + table(["Item", "Shortcut", "What it does"], [
    ["[[901|Cut]]", key("Ctrl+X"), "Copies the channel to the channel clipboard, then deletes it."],
    ["[[902|Copy]]", key("Ctrl+C"), "Copies the channel to the channel clipboard."],
    ["[[903|Paste]]", key("Ctrl+V"), "Puts the clipboard channel at the selected position."],
    ["[[904|Insert Channel]]", key("Ctrl+I"), "Makes an empty position; the following channels move down."],
    ["[[905|Delete Channel]]", key("Del"), "Deletes the channel."],
    ["[[906|Move Up]]", key("Ctrl+U"), "Exchanges the channel with the one above."],
    ["[[907|Move Down]]", key("Ctrl+D"), "Exchanges the channel with the one below."],
]) + """
<p>All commands stay inside the group: no channel moves into another group. Settings that refer to a channel
(the priority channels of [[3500|scan]] and the emergency channel of the [[3600|emergency alert]]) follow
automatically; when their channel disappears they move to the nearest channel still in use.</p>
""" + note("The channel commands are hidden while the configuration is locked for editing."))

PAGES["901"] = ("Cut", """
<p class="summary">Moves the selected channel to the channel clipboard.</p>
""" + _CHMENU + """
<p>Cut copies the channel (see [[902]]) and then deletes it exactly like [[905]], including the question whether
the following channels move up. Use Cut and [[903|Paste]] to move a channel to another position.</p>
<p>Cut is available only on a position that holds a channel.</p>
""")

PAGES["902"] = ("Copy", """
<p class="summary">Copies the selected channel to the channel clipboard.</p>
""" + _CHMENU + """
<p>All fields of the channel are copied: frequencies, tones, options and switches. The clipboard keeps the
channel until the next Cut or Copy, so you can paste it any number of times. Copy is available only on a
position that holds a channel; the configuration itself is not changed.</p>
""")

PAGES["903"] = ("Paste", """
<p class="summary">Puts the channel from the channel clipboard at the selected position.</p>
""" + _CHMENU + """
<p>Paste is available after a [[901|Cut]] or [[902|Copy]]. Unless you have chosen otherwise in
[[504|Channel Editing Options]], the program asks whether the pasted channel is to be inserted:</p>
<ul>
<li><b>Yes</b>: the channels from the selected position on move down one position (the channel at position 16
of the group is lost) and the clipboard channel takes the freed position;</li>
<li><b>No</b>: the clipboard channel overwrites the channel at the selected position, or fills the empty
position.</li>
</ul>
<p>Tick <i>Do not ask again</i> to make your answer the habit.</p>
""")

PAGES["904"] = ("Insert Channel", """
<p class="summary">Makes room for a new channel at the selected position.</p>
""" + _CHMENU + """
<p>The channels from the selected position to position 15 of the group move down one position and the selected
position becomes empty. The channel at position 16 of the group is deleted without a warning, so check the last
row before inserting.</p>
<p>Start the new channel by choosing its receive frequency in the empty row.</p>
""")

PAGES["905"] = ("Delete Channel", """
<p class="summary">Deletes the channel at the selected position.</p>
""" + _CHMENU + """
<p>Unless you have chosen otherwise in [[504|Channel Editing Options]], the program asks whether the gap is to be
closed:</p>
<ul>
<li><b>Yes</b>: the channel is deleted and the following channels of the group move up one position;
position 16 becomes empty;</li>
<li><b>No</b>: only the selected position becomes empty.</li>
</ul>
<p>Tick <i>Do not ask again</i> to make your answer the habit.</p>
""" + tip("You can also delete a channel by choosing <b>NONE</b> as its receive frequency. The last remaining "
          "channel of the configuration cannot be deleted that way."))

PAGES["906"] = ("Move Up", """
<p class="summary">Exchanges the selected channel with the position above it.</p>
""" + _CHMENU + """
<p>The channel and the channel above change places; an empty position simply changes places too. At position 1
the channel changes places with position 16 of the same group. The selection follows the channel, so pressing
""" + key("Ctrl+U") + """ repeatedly moves a channel up step by step.</p>
""")

PAGES["907"] = ("Move Down", """
<p class="summary">Exchanges the selected channel with the position below it.</p>
""" + _CHMENU + """
<p>The channel and the channel below change places. At position 16 the channel changes places with position 1
of the same group. The selection follows the channel, so pressing """ + key("Ctrl+D") + """ repeatedly moves a
channel down step by step.</p>
""")

# ---------------------------------------------------------------- Channel table
PAGES["3100"] = ("Channels", """
<p class="summary">The channel table shows and edits the radio's 128 channels: 8 groups of 16 channels.</p>
<p>Open it with <span class="ui">Edit &gt; Channels</span> or the first entry of the navigation pane. It also
opens by itself after start-up, after a new configuration, after opening a file and after a read.</p>
<h2>Groups and channel numbers</h2>
<p>The table shows one group at a time. Choose the group with the <b>Group</b> list ([[3101]]). A channel is
identified by its group and its position 1 to 16 in the group; its channel number 1 to 128 is
(group - 1) &times; 16 + position. The title of the window shows the group and the row being edited.</p>
<h2>Columns</h2>
""" + table(["Column", "Meaning", "Help"], [
    ["CH", "position 1 to 16 in the group", ""],
    ["RX Freq (MHz)", "receive frequency", "[[3102]]"],
    ["TX Freq (MHz) or TX Offset (MHz)", "transmit frequency, or the offset from the receive frequency",
     "[[3103]]"],
    ["RX CTCSS/DCS", "CTCSS tone or DCS code that opens the squelch", "[[3105]]"],
    ["TX CTCSS/DCS", "CTCSS tone or DCS code sent with the transmission", "[[3106]]"],
    ["Power", "transmit power", "[[3107]]"],
    ["Scan Skip", "whether scan skips the channel (No / Yes)", "[[3115]]"],
    ["Opt. Signaling", "optional signaling (None / DTMF)", "[[3108]]"],
    ["Spacing", "channel spacing", "[[3110]]"],
    ["Details", "the cell <b>&gt;&gt;</b> opens the channel details dialog", "below"],
]) + """
<h2>Editing in the table</h2>
<ul>
<li>Click a cell: a list opens over it. Choose a value; it is stored at once.</li>
<li>""" + key("Enter") + """ stores and moves to the next column; after the last column it goes to the first column of
the next row (after row 16 to row 1).</li>
<li>An empty row is started by choosing its receive frequency; the other cells of an empty row cannot be edited
until then. When you move from the receive frequency to the empty transmit cell of the same row, the transmit
frequency is proposed equal to the receive frequency.</li>
<li>A transmit tone can be chosen only once the channel shows a transmit frequency.</li>
<li>Choosing <b>NONE</b> as receive frequency deletes the channel (unless it is the only channel).</li>
<li>Choosing a receive tone on a channel that has no tones sets the transmit tone to the same value.</li>
<li>A right click on a row selects it and opens the [[900|Channel menu]].</li>
</ul>
<h2>The Channel Details dialog</h2>
<p>Double-click the <b>&gt;&gt;</b> cell of a row, or click <span class="ui">Channel Details...</span> below the
table, to open the dialog with every field of one channel. It follows the table: when you move to another row the
dialog shows that channel, and when you choose another group or channel in the dialog the table follows. Changes
are stored at once; there is no OK button.</p>
""" + table(["Field", "Help"], [
    ["Group, Channel", "which channel is shown ([[3101]])"],
    ["RX Frequency, TX Frequency or TX Offset", "[[3102]], [[3104]], [[3103]]"],
    ["RX CTCSS/DCS, TX CTCSS/DCS", "[[3105]], [[3106]]"],
    ["TX Power, Optional Signaling, PTT ID, Channel Spacing", "[[3107]], [[3108]], [[3109]], [[3110]]"],
    ["Busy Channel Lockout, Scrambler/Talkaround", "[[3111]], [[3112]]"],
    ["Auto Dial 1, Auto Dial 2", "[[3113]]"],
    ["Signaling Logic", "[[3114]]"],
]) + """
<h3>Switches of the channel</h3>
""" + table(["Switch", "When ticked"], [
    ["Scan Skip", "the channel is left out when the radio scans ([[3115]])"],
    ["Voice Encryption", "the voice is encrypted on this channel; only radios with the same setting understand it"],
    ["TX Inhibit", "the channel is receive-only: the radio does not transmit on it"],
    ["Talkaround", "the radio transmits on the receive frequency, to talk directly to other radios while a "
     "repeater is out of reach; available when Scrambler/Talkaround is set to Talkaround"],
    ["Scrambler", "the voice scrambler is used on this channel; available when Scrambler/Talkaround is set to "
     "Scrambler"],
    ["Whisper", "raises the microphone gain so that you can speak quietly"],
    ["Compander", "compresses the audio on transmit and expands it on receive for less noise; all radios of a "
     "group should use the same setting"],
]) + """
<p>For an empty position the dialog shows <b>NONE</b> and disables every other field: choose a receive frequency
to create the channel.</p>
""" + note("While the configuration is locked for editing, only the tones and the power of existing channels "
           "can be changed in the table; the groups can still be browsed."))

PAGES["3101"] = ("Group", """
<p class="summary">Chooses which of the eight channel groups is shown.</p>
<p>The radio has 128 channels arranged in 8 groups of 16. The Group list (1 to 8) of the channel table and of the
channel details dialog chooses the group; the dialog's <b>Channel</b> list (1 to 16) chooses the position in the
group. The channel number is (group - 1) &times; 16 + position: group 1 holds channels 1 to 16, group 2 channels
17 to 32, and so on.</p>
<p>Choosing a group in the dialog also switches the table, and the other way round. The radio's own group
selection at power-on is set in [[3200]].</p>
""")

_FREQ_LIST = ("<p>The list offers <b>NONE</b> and the eight PMR446 channel frequencies: 446.00625, 446.01875, "
              "446.03125, 446.04375, 446.05625, 446.06875, 446.08125 and 446.09375 MHz (12.5 kHz apart).</p>")

PAGES["3102"] = ("RX Frequency", """
<p class="summary">The receive frequency of the channel, in MHz.</p>
""" + _FREQ_LIST + """
<ul>
<li>On an empty row, choosing a frequency creates the channel. The new channel starts as a simplex channel
(transmit frequency = receive frequency) without tones.</li>
<li>Changing the receive frequency of an existing channel makes the channel simplex on the new frequency.</li>
<li>Choosing <b>NONE</b> deletes the channel, unless it is the only channel of the configuration.</li>
</ul>
<p>The KX-R10WLT works on the band 446 - 447 MHz. Values outside the band are moved to the nearest band edge with
a warning. Frequencies are shown with five decimals.</p>
""")

PAGES["3103"] = ("TX Frequency / TX Offset", """
<p class="summary">The transmit frequency of the channel, shown either as a frequency or as an offset from the
receive frequency.</p>
<p>By default the column shows the transmit frequency in MHz. When <i>Show the offset</i> is ticked in
[[504|Channel Editing Options]], the column heading and the edit dialog change to <b>Offset</b> and show the difference to
the receive frequency with its direction, for example <code>+0.01250</code> (transmit above receive),
<code>-0.01250</code> (below) or <code>0.00000</code> (simplex).</p>
""" + _FREQ_LIST + """
<ul>
<li>Choosing the same frequency as the receive frequency makes the channel simplex.</li>
<li>In offset display you can type <code>+</code> or <code>-</code> in front of the value.</li>
<li>The transmit tone ([[3106]]) can be chosen only once a transmit frequency is shown.</li>
</ul>
""" + note("PMR446 radios talk to each other directly, so transmit and receive frequency are normally the "
           "same (simplex)."))

PAGES["3104"] = ("TX Frequency", """
<p class="summary">The transmit frequency field of the channel details dialog.</p>
<p>The dialog shows the transmit frequency in MHz (or the offset, when the offset display of
[[504|Channel Editing Options]] is on; see [[3103]]). Choose one of the listed frequencies; choosing the receive frequency
makes the channel simplex. The field is disabled for an empty position.</p>
""" + _FREQ_LIST + """
<p>The KX-R10WLT's channels carry no channel name; the name column of the table is therefore not shown.</p>
""")

_TONES = """
<p>The list holds, in this order:</p>
""" + table(["Entry", "Meaning"], [
    ["None", "no tone: carrier squelch"],
    ["67.0 ... 254.1", "the 50 CTCSS tones in Hz"],
    ["017N ... 765N", "the 116 DCS codes, normal polarity"],
    ["017I ... 765I", "the same DCS codes, inverted polarity"],
]) + """
<p>Type the first characters to jump in the list, for example <code>88</code> for 88.5 Hz or <code>02</code> for
023N.</p>
"""

PAGES["3105"] = ("RX CTCSS/DCS", """
<p class="summary">The CTCSS tone or DCS code the radio must receive before it opens the squelch.</p>
<p>With a receive tone the radio stays silent on the channel until a signal carrying the same tone or code
arrives, so you hear only your own group. Without a tone every signal on the frequency is heard.</p>
""" + _TONES + """
<ul>
<li>Choosing a receive tone on a channel without tones sets the transmit tone to the same value.</li>
<li>Removing the receive tone changes a Busy Channel Lockout on CTCSS/DCS ([[3111]]) to Carrier.</li>
</ul>
""")

PAGES["3106"] = ("TX CTCSS/DCS", """
<p class="summary">The CTCSS tone or DCS code the radio sends with every transmission on the channel.</p>
<p>The receiving radios open their squelch only if their receive tone matches. Normally the transmit tone and
the receive tone of a channel are the same.</p>
""" + _TONES + """
<ul>
<li>Choosing a transmit tone on a channel without tones sets the receive tone to the same value.</li>
<li>In the table, the transmit tone can be chosen only when the channel shows a transmit frequency.</li>
</ul>
""")

PAGES["3107"] = ("TX Power", """
<p class="summary">The transmit power of the channel.</p>
<p>The radio family knows the levels <b>High</b>, <b>Middle</b> and <b>Low</b>. PMR446 radios transmit with a
fixed low power (at most 500 mW e.r.p.), so on the KX-R10WLT the list offers only <b>High</b>, which is the
radio's one PMR446 power level, and the field of the channel details dialog is disabled.</p>
""")

PAGES["3108"] = ("Optional Signaling", """
<p class="summary">Whether the channel uses DTMF signaling in addition to the tones.</p>
""" + table(["Value", "Meaning"], [
    ["None (table) / Off (dialog)", "no optional signaling on this channel"],
    ["DTMF", "the channel uses the DTMF settings of [[3300]]: selective calls with the own ID and group call code, "
     "remote stun and kill, call alert"],
]) + """
<p>Switching the optional signaling off on a channel without receive tone changes a busy channel lockout on
CTCSS/DCS to carrier ([[3111]]). How the tone squelch and the optional signaling work together is set by
[[3114]].</p>
""")

PAGES["3109"] = ("PTT ID", """
<p class="summary">Whether the radio sends its DTMF PTT ID code when you press or release the PTT key on this
channel.</p>
""" + table(["Value", "Meaning"], [
    ["Off", "no PTT ID"],
    ["Begin", "the PTT ID begin code is sent when the PTT key is pressed"],
    ["End", "the PTT ID end code is sent when the PTT key is released"],
    ["Begin and End", "both codes are sent"],
]) + """
<p>The codes themselves are entered on the <b>General</b> page of [[3300]]. A dispatcher can identify the calling
radio by them.</p>
""")

PAGES["3110"] = ("Channel Spacing", """
<p class="summary">The channel spacing (occupied bandwidth) of the channel.</p>
<p>The radio family knows 25 kHz, 20 kHz and 12.5 kHz. PMR446 uses narrow channels 12.5 kHz apart, so on the
KX-R10WLT the list offers only <b>12.5 kHz</b> and the field of the channel details dialog is disabled.</p>
""")

PAGES["3111"] = ("Busy Channel Lockout", """
<p class="summary">Prevents transmitting while the channel is in use.</p>
""" + table(["Value", "Meaning"], [
    ["Off", "the radio transmits whenever the PTT key is pressed"],
    ["Carrier", "the radio does not transmit while any signal is received on the channel"],
    ["CTCSS/DCS", "the radio does not transmit while a signal without the channel's own tone is received; "
     "offered only when the channel has the tone it needs"],
]) + """
<p>The CTCSS/DCS lockout needs a receive tone ([[3105]]); when the Scrambler switch is on, it needs a transmit
tone ([[3106]]). When the tone is removed, the lockout changes to <b>Carrier</b> automatically.</p>
""")

PAGES["3112"] = ("Scrambler/Talkaround", """
<p class="summary">Chooses which of the two features, scrambler or talkaround, the channel uses.</p>
<p>The choice enables the matching switch of the channel details dialog: with <b>Scrambler</b> the
<i>Scrambler</i> switch can be ticked (and <i>Talkaround</i> is greyed out); with <b>Talkaround</b> the
<i>Talkaround</i> switch can be ticked (and <i>Scrambler</i> is greyed out).</p>
<ul>
<li><b>Scrambler</b> makes the voice unintelligible to radios without the same scrambler setting.</li>
<li><b>Talkaround</b> transmits on the receive frequency, for direct talk without a repeater.</li>
</ul>
""")

PAGES["3113"] = ("Auto Dial", """
<p class="summary">DTMF memories that the radio can send automatically on this channel.</p>
<p>The two lists <b>Auto Dial 1</b> and <b>Auto Dial 2</b> offer <b>None</b> and the numbers of the DTMF memories
1 to 16 that are not empty. Fill the memories first on the <b>DTMF Memories</b> page of [[3300]]; the lists follow
as soon as a code is entered or cleared.</p>
<p>If a memory that a channel uses is cleared later, the channel shows <b>None</b> again.</p>
""")

PAGES["3114"] = ("Signaling Logic", """
<p class="summary">How the tone squelch and the optional signaling are combined to open the squelch.</p>
<p>The setting matters on channels that use both a receive tone ([[3105]]) and optional signaling
([[3108]]). With <b>AND</b> the squelch opens only when both match; with <b>OR</b> it opens when either matches.
Use the same setting on all radios that share the channel.</p>
""")

PAGES["3115"] = ("Scan Skip", """
<p class="summary">Whether the channel is left out when the radio scans.</p>
<p>Choose <b>Yes</b> in the table (or tick <i>Scan Skip</i> in the channel details dialog) for channels you do not
want to monitor, for example a channel that carries constant traffic. Scanning itself is switched on and set up in
[[3500]].</p>
""")

# ---------------------------------------------------------------- Feature editors
PAGES["3200"] = ("Optional Features", """
<p class="summary">Radio-wide settings: squelch, voice prompt and volume, tail tone elimination, battery save,
time-out timer, VOX, channel group and locks.</p>
""" + table(["Setting", "Values", "Meaning"], [
    ["Squelch Level", "0 to 9", "how strong a signal must be to open the squelch; higher values need stronger "
     "signals and suppress more noise. 0 keeps the squelch open."],
    ["Voice Prompt", "Off, English", "spoken announcements of channels and functions"],
    ["Voice Volume", "1 to 5", "loudness of the voice prompts"],
    ["Tail Tone Elimination", "55 Hz Tail Tone, 120&deg;, 180&deg;, 240&deg; Phase Shift", "how the noise "
     "burst at the end of a transmission is suppressed; use the same method on all radios of a group"],
    ["Battery Save", "Off, 1:1, 1:2, 1:4", "the receiver sleeps between short checks for signals; a longer ratio "
     "saves more battery but may cut off the start of a call"],
    ["Time-out Timer (s)", "Off, 15 to 240", "ends a transmission that lasts longer than this"],
    ["TOT Pre-alert (s)", "Off, 1 to 10", "warning tone this long before the time-out timer ends the "
     "transmission"],
    ["TOT Rekey Time (s)", "0 to 60", "how long you must wait after a time-out before you can transmit again"],
    ["TOT Reset Time (s)", "0 to 30", "how long the PTT key must be released for the time-out timer to start "
     "again from zero"],
    ["VOX Level", "Off, 1 to 3", "voice-operated transmit sensitivity"],
    ["VOX Delay (s)", "0.5 to 5.0", "how long the radio keeps transmitting after you stop speaking"],
    ["Channel Group", "1 to 8", "the channel group the radio uses"],
]) + """
<h2>Switches</h2>
""" + table(["Switch", "When ticked"], [
    ["VOX", "voice-operated transmit is on; VOX Prompt Tone, VOX Level and VOX Delay can be set only then"],
    ["VOX Prompt Tone", "a prompt tone accompanies VOX operation"],
    ["Channel Lock", "the channel selector of the radio is locked"],
    ["Group Select", "the channel group can be changed on the radio"],
    ["Wired Clone", "the radio can copy its configuration to another radio by cable"],
    ["Tail Elimination without Signaling", "tail tone elimination is also used on channels without tones"],
    ["Prohibit Radio Initialization", "the radio's own reset to factory settings is disabled"],
]) + STORED_AT_ONCE + tip("The VOX key function in [[3400]] can be chosen only when VOX is ticked here.") + LOCK_NOTE)

PAGES["3300"] = ("DTMF", """
<p class="summary">DTMF signaling: tone timing, own ID, PTT ID codes, remote stun and kill, and 16 memories.</p>
<p>DTMF codes are made of the digits <code>0</code>-<code>9</code>, <code>A</code>-<code>D</code>, <code>*</code>
and <code>#</code>, up to 16 of them. Lower-case a-d are turned into capitals; other characters cannot be typed.
DTMF is used on channels whose optional signaling ([[3108]]) is set to DTMF.</p>
<h2>General</h2>
""" + table(["Setting", "Values", "Meaning"], [
    ["Digit Duration (ms)", "50 to 500", "duration of each DTMF tone and of the pause between digits"],
    ["First Digit Time (ms)", "0 to 1000", "duration of the first digit"],
    ["First Digit Delay (ms)", "100 to 2500", "pause between pressing PTT and the first digit"],
    ["* and # Tone Time (ms)", "0, 100, 500, 1000", "duration of the * and # tones"],
    ["D Key Time", "Off, 1 s to 16 s", "the D key setting"],
    ["Side Tone", "check box", "you hear the DTMF tones the radio sends"],
    ["PTT ID Begin Code", "up to 16 digits", "sent when the PTT key is pressed (see [[3109]])"],
    ["PTT ID End Code", "up to 16 digits", "sent when the PTT key is released"],
]) + """
<h2>ID and Remote Control</h2>
""" + table(["Setting", "Values", "Meaning"], [
    ["Own ID", "3 to 10 digits 0-9", "the radio's own DTMF ID. A shorter or longer entry becomes "
     "<code>000</code> when you leave the field."],
    ["Call Alert", "Off, Alert Tone, Auto Answer", "what the radio does when it is called selectively"],
    ["Group Call Code", "Off, A, B, C, D, *, #", "the character that stands for &quot;all radios&quot; in a group "
     "call"],
    ["Auto Reset Time", "Off, 1 s to 15 s", "after a selective call the radio returns to normal squelch after this "
     "time"],
    ["Remote Stun Code", "up to 16 digits", "a radio receiving this code disables itself until it is enabled "
     "again"],
    ["Remote Kill Code", "up to 16 digits", "a radio receiving this code disables itself permanently"],
]) + """
<h2>DTMF Memories</h2>
<p>Sixteen stored DTMF codes, numbered 1 to 16. The non-empty ones can be chosen as Auto Dial memories of a
channel ([[3113]]) and as Emergency ID (<code>M1</code> to <code>M16</code>) in [[3600]]; those lists follow every
change at once.</p>
""" + STORED_AT_ONCE + note("Handle the stun and kill codes with care: a killed radio must be returned to "
                           "service.") + LOCK_NOTE)

PAGES["3400"] = ("Keys", """
<p class="summary">Functions of the programmable keys PF1 and PF2, for a short press and a long press.</p>
""" + table(["Setting", "Values", "Meaning"], [
    ["Long Press Time (s)", "1.0 to 2.5", "how long a key must be held to count as a long press"],
    ["Emergency Key Long Press (s)", "1.0 to 2.5", "how long the emergency key must be held to start the "
     "[[3600|emergency alert]]"],
    ["PF1 Key: Long Press, Short Press", "key functions", "what PF1 does"],
    ["PF2 Key: Long Press, Short Press", "key functions", "what PF2 does"],
]) + """
<h2>Key functions</h2>
<p>None, Battery Level, Key Lock, Monitor, Momentary Monitor, Talkaround, Scrambler, Compander, Scan, Channel
Announcement, Squelch Off, Momentary Squelch Off, Whisper, Voice Encryption, Emergency Alarm, Home Channel, Group
Up, Group Down, One-Touch Call 1, One-Touch Call 2 and VOX.</p>
<ul>
<li><b>Momentary Monitor</b> and <b>Momentary Squelch Off</b> work while the key is held, so they are offered for
the long press only.</li>
<li><b>Scan</b> can be chosen only while scanning is switched on in [[3500]]. Switching scan off there resets
every key that holds Scan to <b>None</b>.</li>
<li><b>VOX</b> can be chosen only while VOX is ticked in [[3200]].</li>
<li>A function that does not apply to a PMR446 radio (power switching) is not offered.</li>
<li>A choice that is not allowed puts the list back to <b>None</b> without a message.</li>
</ul>
<p>One-Touch Call sends a DTMF memory ([[3300]]).</p>
""" + STORED_AT_ONCE + LOCK_NOTE)

PAGES["3500"] = ("Scan", """
<p class="summary">Scanning: whether the radio scans, priority channels, where it transmits during a scan and
how long it waits.</p>
""" + table(["Setting", "Values", "Meaning"], [
    ["Scan", "Off, On", "whether the radio can scan. Off greys out all other settings."],
    ["Priority CH", "Off, Priority CH1, Priority CH2, Priority CH1 + Priority CH2", "channels the radio checks "
     "more often during a scan"],
    ["Priority CH1, Priority CH2", "group - channel", "the priority channels. Only groups and channels in use "
     "are offered."],
    ["Revert Channel", "Selected, Selected + Talkback, Priority CH1, Priority CH2, Last Called, Last Used, and the "
     "priority channels + Talkback", "the channel the radio uses when you press PTT during a scan. The entries "
     "offered depend on Priority CH."],
    ["Look Back Time A, B (s)", "0.5 to 5.0", "how often the priority channels are checked while the radio stops "
     "on another channel"],
    ["RX Resume Delay (s)", "0.1 to 5.0", "how long the radio stays on a channel after the received signal "
     "ends, before it scans on"],
    ["TX Resume Delay (s)", "0.1 to 5.0", "how long the radio waits after your own transmission before it scans "
     "on"],
    ["Scan Entry Tone", "check box", "a tone sounds when scanning starts"],
]) + """
<p>Channels marked [[3115|Scan Skip]] are left out. When a priority channel is deleted or moved in the channel
table, the setting moves to the nearest channel in use.</p>
""" + STORED_AT_ONCE + note("Switching scan off also removes the Scan function from the programmable keys "
                           "([[3400]]).") + LOCK_NOTE)

PAGES["3600"] = ("Emergency Alert", """
<p class="summary">What the radio does when the emergency key is held.</p>
""" + table(["Setting", "Values", "Meaning"], [
    ["Emergency Alert", "Off, On", "whether the emergency alert is available. Off greys out everything else."],
    ["Alarm Type", "Local Alarm, Remote Alarm, Remote Alarm with Voice", "<b>Local Alarm</b> sounds the alarm on the "
     "radio only and uses the alarm time; the remote types send an emergency call (with voice: the microphone is "
     "opened as well) and use the TX and RX times"],
    ["Emergency ID Type", "None, DTMF", "whether an ID is sent with a remote alarm"],
    ["Emergency ID", "M1 to M16", "the DTMF memory sent as ID (only non-empty memories of [[3300]] are offered)"],
    ["Alarm Time (s)", "1 to 255", "how long the local alarm sounds"],
    ["TX Time (s)", "1 to 255", "how long each emergency transmission lasts"],
    ["RX Time (s)", "1 to 255", "how long the radio listens between emergency transmissions"],
    ["Channel Selection", "Assigned Channel, Current Channel", "where the alert is sent: on the emergency channel "
     "below, or on the channel in use"],
    ["Emergency Group, Emergency Channel", "group - channel", "the assigned emergency channel; only channels in "
     "use are offered"],
    ["Alert Cycles", "Continuous, 1 to 255", "how many transmit/receive cycles the alert runs"],
]) + """
<p>How long the emergency key must be held is set in [[3400]]. When the emergency channel is deleted or moved in
the channel table, the setting moves to the nearest channel in use.</p>
""" + STORED_AT_ONCE + LOCK_NOTE)

PAGES["3700"] = ("Embedded Message", """
<p class="summary">Four lines of text kept in the radio's memory.</p>
<p>Type up to 16 characters per line, for example the owner's name, a fleet number or a telephone number to call
when the radio is found. Only plain characters (letters, digits, punctuation without accents) can be typed;
""" + key("Enter") + """ moves to the next line. Every keystroke is stored at once.</p>
<p>The message is written to the radio with the rest of the configuration and printed with the report.</p>
""" + LOCK_NOTE)

PAGES["3800"] = ("Radio Information", """
<p class="summary">Shows the radio's own dealer and service information.</p>
<p>Choose <span class="ui">Edit &gt; Read Radio Information</span> or the entry <b>Radio Information</b> of the
navigation pane. The program reads the information directly from the connected radio (without a confirmation and
without a progress window) and then opens this window. The configuration in the program is not changed.</p>
""" + table(["Field", "Meaning"], [
    ["Model, Band", "the radio's model name and frequency band"],
    ["Sales Area Code", "the market the radio was made for"],
    ["Serial Number", "the radio's serial number"],
    ["Production Date, Repair Date", "when the radio was made and last repaired"],
    ["Version", "the radio's software version"],
    ["Repair Reason", "notes of the last repair"],
    ["Dealer Information: Dealer Code, Production Batch No., Customer Code", "who sells and services the radio"],
    ["Stock-in Date, Sales Date, Handled By", "when the radio entered the dealer's stock, when it was sold and by "
     "whom"],
]) + """
<p>The window only shows the information: it cannot be edited here and is never written to a radio. If the radio
does not answer, the program offers <b>Retry</b> and <b>Cancel</b>. Reading again closes the window and opens it
with the new data. An erased information area shows empty fields.</p>
""")

PAGES["3900"] = ("Channel Batch Set", """
<p class="summary">Sets chosen fields of a range of channels in one run: stepped frequencies, stepped or random
tones and common option values.</p>
<p>Choose <span class="ui">Edit &gt; Channel Batch Set...</span> (offered on service installations). The window has
two pages: the values and the items; <span class="ui">Choose Items</span> and <span class="ui">Back to
Values</span> switch between them.</p>
<h2>Items</h2>
<p>Tick the fields that are to take part: RX Frequency, TX Frequency, RX CTCSS/DCS, TX CTCSS/DCS, TX Power,
Optional Signaling, PTT ID, Channel Spacing, Busy Channel Lockout, Scrambler/Talkaround, Auto Dial 1 and 2,
Signaling Logic and the switches. <span class="ui">Select All</span> and <span class="ui">Select None</span> save
clicks. The choice is remembered for the next run. Only the values of ticked items are shown.</p>
<h2>Values</h2>
""" + table(["Field", "How it is filled"], [
    ["Range", "<b>All Channels</b> (1-128), or <b>Channels From</b> ... <b>To</b> ... (channel number = (group - 1) "
     "&times; 16 + position). <i>Delete channels outside the range</i> deletes every channel outside the range "
     "first."],
    ["RX Frequency", "Start Frequency (MHz), Step (kHz), Increase or Decrease: channel k of the range gets start "
     "&plusmn; k &times; step. Positions without a channel are created."],
    ["TX Frequency", "<b>Same as RX</b>, <b>Offset (MHz)</b> with Plus (+) or Minus (-), or <b>Start "
     "Frequency</b> with its own step and direction."],
    ["RX CTCSS/DCS, TX CTCSS/DCS", "Start Tone, Interval and direction (the list wraps around at its end), or "
     "<b>Random</b>. The transmit tone can be <b>Same as RX</b>."],
    ["Options and switches", "one value for all channels of the range"],
]) + """
<p>Click <span class="ui">Apply</span> to fill the channels; the window stays open for further runs. Only
positions that hold a channel (or are created by the RX Frequency item) are changed.</p>
<ul>
<li>Frequencies are kept inside the band 446 - 447 MHz without a warning and aligned to the 5 kHz or 6.25 kHz
raster; steps are multiples of 5 or 6.25 kHz, at most 1000 kHz.</li>
<li>A Busy Channel Lockout on CTCSS/DCS is set only on channels that have the tone it needs; the others get
Carrier.</li>
</ul>
""" + note("The batch set does not move the priority and emergency channel settings. Check [[3500]] and "
           "[[3600]] after a run that deleted channels.") + tip("Save the configuration before a batch run; "
                                                              "there is no undo."))

# ---------------------------------------------------------------- named pages
PAGES["troubleshooting"] = ("Connection problems", """
<p class="summary">What to check when the radio cannot be read or written.</p>
""" + table(["Symptom", "What to do"], [
    ["<i>The port cannot be opened</i>", "Choose the right port in [[501]]. Check that your user belongs to the "
     "group <code>dialout</code> (<code>groups</code> in a terminal lists your groups); after "
     "<code>sudo usermod -aG dialout $USER</code> log out and in again. Close other programs that use the port."],
    ["No port can be chosen in the port dialog", "The cable is not recognised. Plug it in again and watch for a "
     "new device, e.g. with <code>ls /dev/ttyUSB* /dev/ttyACM*</code> or <code>dmesg</code>. Bind the port "
     "number to the device path in [[501]]."],
    ["<i>The radio does not answer</i>", "Switch the radio on, push the cable plug fully into the radio, check "
     "the battery, and try again with <b>OK</b>. Do not press keys on the radio during the transfer."],
    ["The port number of the cable changes", "Bind the port to the stable name under "
     "<code>/dev/serial/by-id/</code> in [[501]]."],
    ["Model mismatch", "The radio is another model than the configuration in the program. Open or create a "
     "KX-R10WLT configuration."],
    ["<i>PassWord Failure!</i>", "Enter the radio's password with [[403]] before the transfer."],
    ["The transfer stopped half-way", "Repeat it. After an interrupted write, write the configuration again "
     "before using the radio."],
]) + """
<h2>Practising without a radio</h2>
<p>Run <code>kxr10wlt-cli simulate</code> in a terminal. It starts a virtual radio and prints a device path;
bind a port number to that path in [[501]] and read and write as with a real radio.</p>
""")

# ---------------------------------------------------------------- contents
INDEX = ("KX-R10WLT Programming Software", """
<p class="summary">The KX-R10WLT Programming Software reads, edits and writes the configuration of the KX-R10WLT
PMR446 handheld radio over its serial programming cable.</p>
<p>With it you can:</p>
<ul>
<li>read the configuration of a radio and write it back, or write it to other radios;</li>
<li>edit the 128 channels (8 groups of 16): frequencies, CTCSS/DCS tones and channel options;</li>
<li>set the radio-wide functions: optional features, DTMF, scan, emergency alert, programmable keys and an
embedded message;</li>
<li>keep configurations as data files (<code>.dat</code>) and start new ones from the model's template;</li>
<li>print a report of the configuration;</li>
<li>read the radio's dealer and service information.</li>
</ul>

<h2>Connecting the radio</h2>
<ol>
<li>Switch the radio off. Plug the programming cable into the radio's accessory socket and into a USB port (or
serial port) of the computer.</li>
<li>A USB cable appears as a serial device such as <code>/dev/ttyUSB0</code> or <code>/dev/ttyACM0</code>. Your
user needs access to it: on most systems membership in the group <code>dialout</code>
(<code>sudo usermod -aG dialout $USER</code>, then log in again).</li>
<li>Switch the radio on and keep its keys untouched while the program talks to it.</li>
</ol>
<p>No radio at hand? Start the virtual radio with <code>kxr10wlt-cli simulate</code> and bind the device path it
prints to a port number (see [[501]]).</p>

<h2>First steps</h2>
<ol>
<li><b>Choose the port.</b> <span class="ui">Settings &gt; Serial Port...</span>: select the port number of the cable
([[501]]).</li>
<li><b>Read the radio.</b> <span class="ui">Program &gt; Read from Radio</span> (""" + key("Ctrl+R") + """) and
confirm. A progress window with a <span class="ui">Cancel</span> button follows the transfer ([[401]]).</li>
<li><b>Save the original.</b> <span class="ui">File &gt; Save As...</span> keeps the configuration as read
([[104]]).</li>
<li><b>Edit.</b> Change channels in the [[3100|channel table]] and settings in the editor windows of the
<span class="ui">Edit</span> menu or the tree. Every change is stored at once.</li>
<li><b>Write the radio.</b> <span class="ui">Program &gt; Write to Radio</span> (""" + key("Ctrl+W") + """) and
confirm ([[402]]).</li>
<li><b>Save your work.</b> <span class="ui">File &gt; Save</span> ([[103]]).</li>
</ol>

<h2>The main window</h2>
<p>The menu bar and the toolbar at the top hold every command. The tree on the left lists the parts of the
configuration; click an entry to open its window. The editor windows open inside the main window. The status bar
at the bottom shows the model and band, the serial port and the time. The title bar shows the model and the name
of the data file (<code>new.dat</code> for a configuration that has not been saved yet).</p>

<h2>Contents</h2>
<h3>Menus and commands</h3>
<ul>
<li>[[100]]: [[101]], [[102]], [[103]], [[104]], [[105]]</li>
<li>[[300]]</li>
<li>[[400]]: [[401]], [[402]], [[403]]</li>
<li>[[500]]: [[501]], [[502]], [[503]], [[504]]</li>
<li>[[600]]: [[601]], [[602]], [[603]]</li>
<li>[[700]]: [[701]], [[702]]</li>
<li>[[800]]: [[801]], [[802]]</li>
<li>[[900]]: [[901]], [[902]], [[903]], [[904]], [[905]], [[906]], [[907]]</li>
</ul>
<h3>Channels</h3>
<ul>
<li>[[3100]] and the channel details dialog</li>
<li>Fields: [[3101]], [[3102]], [[3103]], [[3104]], [[3105]], [[3106]], [[3107]], [[3108]], [[3109]],
[[3110]], [[3111]], [[3112]], [[3113]], [[3114]], [[3115]]</li>
<li>[[3900]]</li>
</ul>
<h3>Radio-wide settings</h3>
<ul>
<li>[[3200]]</li>
<li>[[3300]]</li>
<li>[[3400]]</li>
<li>[[3500]]</li>
<li>[[3600]]</li>
<li>[[3700]]</li>
<li>[[3800]]</li>
</ul>
<h3>Help with problems</h3>
<ul>
<li>[[troubleshooting]]</li>
</ul>
""")
