#pragma once

#include <QHash>
#include <QObject>

// Counts, per window class, how often a window of it was shown and how often one was released
// (deleted later), so a test can tell that a window came and went without ever being seen.
class WindowSpy final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowSpy)

public:
    WindowSpy();
    ~WindowSpy() override;

    int shown(const char *className) const;
    int released(const char *className) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void count(QHash<QByteArray, int> &counts, const QObject *object);

    QHash<QByteArray, int> m_shown;
    QHash<QByteArray, int> m_released;
};
