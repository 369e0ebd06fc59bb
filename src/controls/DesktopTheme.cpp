/*
 * Wraps the desktop's platform theme in one that asks the desktop's theme everything, except the
 * keys that press a button, from which Return and Enter are dropped. AdoptDesktopTheme puts the
 * wrapper in place of the theme Qt's application holds. The wrapper then owns the desktop's theme
 * and deletes it with itself. It must run after Qt has made its theme: with no theme yet, or when
 * called a second time, it changes nothing.
 */
#include "DesktopTheme.h"

#include <QFileInfo>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QVariant>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

#include <memory>

namespace {

// The desktop's theme, asked about everything, but for the keys that press a button.
class ProgramTheme : public QPlatformTheme
{
public:
    // Takes ownership of desktop, which must not be null, since every method calls through it.
    explicit ProgramTheme(QPlatformTheme* desktop) : m_desktop(desktop) {}

    QVariant themeHint(ThemeHint hint) const override
    {
        const QVariant desktops = m_desktop->themeHint(hint);
        // Every other hint goes back exactly as the desktop gave it.
        if (hint != ButtonPressKeys)
            return desktops;
        QList<Qt::Key> keys = desktops.value<QList<Qt::Key>>();
        // For example, a desktop that answers Space, Return, Enter and Select leaves Space and
        // Select.
        keys.removeIf([](Qt::Key key) { return key == Qt::Key_Return || key == Qt::Key_Enter; });
        return QVariant::fromValue(keys);
    }

    QPlatformMenuItem* createPlatformMenuItem() const override
    {
        return m_desktop->createPlatformMenuItem();
    }
    QPlatformMenu* createPlatformMenu() const override { return m_desktop->createPlatformMenu(); }
    QPlatformMenuBar* createPlatformMenuBar() const override
    {
        return m_desktop->createPlatformMenuBar();
    }
    void showPlatformMenuBar() override { m_desktop->showPlatformMenuBar(); }
    bool usePlatformNativeDialog(DialogType type) const override
    {
        return m_desktop->usePlatformNativeDialog(type);
    }
    QPlatformDialogHelper* createPlatformDialogHelper(DialogType type) const override
    {
        return m_desktop->createPlatformDialogHelper(type);
    }
#ifndef QT_NO_SYSTEMTRAYICON
    QPlatformSystemTrayIcon* createPlatformSystemTrayIcon() const override
    {
        return m_desktop->createPlatformSystemTrayIcon();
    }
#endif
    Appearance appearance() const override
    {
        return m_desktop->appearance();
    }
    const QPalette* palette(Palette type) const override
    {
        return m_desktop->palette(type);
    }
    const QFont* font(Font type) const override
    {
        return m_desktop->font(type);
    }
    QPixmap standardPixmap(StandardPixmap sp, const QSizeF& size) const override
    {
        return m_desktop->standardPixmap(sp, size);
    }
    QIcon fileIcon(const QFileInfo& fileInfo, IconOptions iconOptions) const override
    {
        return m_desktop->fileIcon(fileInfo, iconOptions);
    }
    QIconEngine* createIconEngine(const QString& iconName) const override
    {
        return m_desktop->createIconEngine(iconName);
    }
#if QT_CONFIG(shortcut)
    QList<QKeySequence> keyBindings(QKeySequence::StandardKey key) const override
    {
        return m_desktop->keyBindings(key);
    }
    QKeySequence standardButtonShortcut(int button) const override
    {
        return m_desktop->standardButtonShortcut(button);
    }
#endif
    QString standardButtonText(int button) const override
    {
        return m_desktop->standardButtonText(button);
    }

private:
    // The desktop's theme lives exactly as long as the wrapper that Qt holds.
    const std::unique_ptr<QPlatformTheme> m_desktop;
};

} // namespace

void AdoptDesktopTheme()
{
    // Qt deletes the theme it holds as the application ends, and with ours the desktop's.
    QPlatformTheme*& theme = QGuiApplicationPrivate::platform_theme;
    // The type check keeps a second call from wrapping the wrapper. A null theme is left as it is.
    if (theme && !dynamic_cast<ProgramTheme*>(theme))
        theme = new ProgramTheme(theme);
}
