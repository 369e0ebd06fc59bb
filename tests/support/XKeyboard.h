#pragma once

#include <QList>
#include <QString>

#include <memory>

// Keys typed through the X server that the test's windows are shown on, as a keyboard types
// them (the X test extension): the server sends them to the window that has the keyboard
// focus and repeats a key held down, and Qt's xcb platform reads them as it reads a user's,
// so that popups, key repeat, input methods and activation take part as they do for a user.
// For tests run by tests/support/x-session.
//
// Keys go by their X names ("Return", "Tab", "F4", "Escape", "dead_acute", "a"); a chord
// joins keys with '+', modifiers by their short names ("alt+c", "ctrl+s", "shift+Tab",
// "altgr+q"). A key that the keyboard lacks is put on a free key first, as a typist's layout
// would have it.
//
// Every call returns once the server has the keys: the program reads them as soon as it
// gets to its event loop, all those typed meanwhile at once, as from a user who typed on
// while the program was busy.
class XKeyboard
{
public:
    XKeyboard();
    // Releases what is still held and gives the keyboard back as it found it.
    ~XKeyboard();
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    // False when there is no X server to type to: the reason is in error().
    bool isValid() const;
    QString error() const;

    // Each key of the chord goes down, in order.
    void press(const QString& chord);
    // Each key of the chord comes up, the last first.
    void release(const QString& chord);
    // Each chord of a list separated by spaces is pressed and released: "alt+f Down Return".
    void tap(const QString& chords);
    // Each character as a typist types it, with Shift where the character needs it.
    void type(const QString& text);
    // Releases every key still held, as after a test that stopped halfway.
    void releaseAll();
    // Holds the chord down until the program has been sent `repeats` repeats of its last key
    // by the server's key repeat, then releases it. False when the repeats did not come.
    bool hold(const QString& chord, int repeats);
    // AltGr with the key types the symbol, as AltGr with q types "@" on a German keyboard:
    // putOnAltGr("q", "at"). Without AltGr the key types what it did.
    void putOnAltGr(const QString& key, const QString& symbol);
    // Keeps a chord pressed earlier down until the program has been sent `repeats` repeats of its
    // last key from now on, then releases it. False when the repeats did not come.
    bool releaseAfterRepeats(const QString& chord, int repeats);
    // The same for a chord that the program is not sent, the window manager's own (Alt+F4):
    // released once the server has repeated its last key `repeats` times from now on, to
    // whichever client.
    bool releaseAfterServerRepeats(const QString& chord, int repeats);
    // The same without waiting, for a key that opens a window with a loop of its own (a
    // question, a modal window), where the caller cannot wait: the chord comes up once the
    // repeats have been sent, whatever the program is doing then, or after 20 s. holding() is
    // true until the program has read the release, and with it every repeat before it.
    void startHolding(const QString& chord, int repeats);
    bool holding() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
