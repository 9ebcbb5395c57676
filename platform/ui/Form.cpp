#include "platform/ui/Form.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyRouter.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

#include <stdexcept>

namespace korva::ui {

namespace {

bool isFixedSize(BorderStyle style)
{
    return style != BorderStyle::Sizeable && style != BorderStyle::SizeToolWindow;
}

bool isDialogLike(BorderStyle style)
{
    return style == BorderStyle::Dialog || style == BorderStyle::ToolWindow ||
           style == BorderStyle::SizeToolWindow;
}

} // namespace

Form::Form(QWidget *owner) : QDialog(owner)
{
    KeyRouter::ensureInstalled();
    setSizeGripEnabled(false);
    applyWindowFlags();
}

Form::~Form()
{
    disposeOwnedForms();
}

void Form::runCreateStep()
{
    guard(this, [this] {
        if (m_onCreate)
            m_onCreate(this);
    });
}

void Form::dispose()
{
    runDestroyStep();
    delete this;
}

void Form::release()
{
    deleteLater();
}

void Form::runDestroyStep()
{
    if (m_destroyStepDone)
        return;
    m_destroyStepDone = true;
    guard(this, [this] {
        if (m_onDestroy)
            m_onDestroy(this);
    });
}

void Form::disposeOwnedForms()
{
    const QList<Form *> owned = findChildren<Form *>(QString(), Qt::FindDirectChildrenOnly);
    for (Form *form : owned)
        form->dispose();
}

void Form::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

QString Form::caption() const
{
    return windowTitle();
}

void Form::setClientSize(int width, int height)
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width, height);
    applyClientSizePolicy();
}

QSize Form::clientSize() const
{
    return size();
}

void Form::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    applyWindowFlags();
    applyClientSizePolicy();
}

BorderStyle Form::borderStyle() const
{
    return m_borderStyle;
}

void Form::setBorderIcons(BorderIcons icons)
{
    m_borderIcons = icons;
    applyWindowFlags();
}

BorderIcons Form::borderIcons() const
{
    return m_borderIcons;
}

void Form::setPosition(FormPosition position)
{
    m_position = position;
}

FormPosition Form::position() const
{
    return m_position;
}

void Form::setDesignedPosition(QPoint topLeft)
{
    m_position = FormPosition::Designed;
    move(topLeft);
}

void Form::setColor(const QColor &color)
{
    setBackgroundColor(this, color);
}

void Form::setKeyPreview(bool preview)
{
    m_keyPreview = preview;
}

bool Form::keyPreview() const
{
    return m_keyPreview;
}

void Form::setOnCreate(Handler handler)
{
    m_onCreate = std::move(handler);
}

void Form::setOnShow(Handler handler)
{
    m_onShow = std::move(handler);
}

void Form::setOnDestroy(Handler handler)
{
    m_onDestroy = std::move(handler);
}

void Form::setOnClose(CloseHandler handler)
{
    m_onClose = std::move(handler);
}

void Form::setOnCloseQuery(CloseQueryHandler handler)
{
    m_onCloseQuery = std::move(handler);
}

void Form::setOnKeyDown(KeyDownHandler handler)
{
    m_onKeyDown = std::move(handler);
}

void Form::setOnKeyPress(KeyPressHandler handler)
{
    m_onKeyPress = std::move(handler);
}

void Form::applyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window;
    if (m_borderStyle == BorderStyle::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (m_borderIcons.testFlag(BorderIcon::SystemMenu))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (!isDialogLike(m_borderStyle) && m_borderIcons.testFlag(BorderIcon::Minimize))
            flags |= Qt::WindowMinimizeButtonHint;
        if (!isDialogLike(m_borderStyle) && m_borderIcons.testFlag(BorderIcon::Maximize))
            flags |= Qt::WindowMaximizeButtonHint;
        if (isDialogLike(m_borderStyle) && m_borderIcons.testFlag(BorderIcon::Help))
            flags |= Qt::WindowContextHelpButtonHint;
    }
    setWindowFlags(flags);
}

void Form::applyClientSizePolicy()
{
    if (isFixedSize(m_borderStyle)) {
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void Form::centerOnScreen()
{
    const QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target)
        return;
    const QRect area = target->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void Form::runShowStep()
{
    if (m_position == FormPosition::ScreenCenter)
        centerOnScreen();
    if (m_onShow)
        m_onShow(this);
}

ModalResult Form::showModal()
{
    if (isVisible())
        throw std::logic_error("Cannot make a visible window modal");
    m_modalResult = mrNone;
    m_shownModal = true;
    try {
        runShowStep();
    } catch (...) {
        m_shownModal = false;
        throw;
    }
    // A show step that already chose the answer gets it without a loop that nothing would end.
    if (m_modalResult != mrNone) {
        m_shownModal = false;
        return m_modalResult;
    }
    m_showStepDone = true;
    m_modalLoopRunning = true;
    const QPointer<Form> self(this);
    QDialog::exec();
    if (!self)
        return mrCancel;
    m_modalLoopRunning = false;
    m_shownModal = false;
    return m_modalResult;
}

void Form::showNonModal()
{
    if (isVisible()) {
        raise();
        return;
    }
    runShowStep();
    m_showStepDone = true;
    QDialog::show();
}

bool Form::isShownModal() const
{
    return m_shownModal;
}

ModalResult Form::modalResult() const
{
    return m_modalResult;
}

void Form::setModalResult(ModalResult result)
{
    m_modalResult = result;
    if (!m_modalLoopRunning || result == mrNone)
        return;
    if (!closeQuery()) {
        m_modalResult = mrNone;
        return;
    }
    const CloseAction action = runCloseStep(CloseAction::Hide);
    if (action == CloseAction::None) {
        m_modalResult = mrNone;
        return;
    }
    QDialog::done(result);
    if (action == CloseAction::Free)
        release();
}

bool Form::closeQuery()
{
    bool canClose = true;
    if (m_onCloseQuery)
        m_onCloseQuery(this, canClose);
    return canClose;
}

CloseAction Form::runCloseStep(CloseAction action)
{
    if (m_onClose)
        m_onClose(this, action);
    return action;
}

void Form::closeNonModal()
{
    if (!closeQuery())
        return;
    switch (runCloseStep(CloseAction::Hide)) {
    case CloseAction::None:
        break;
    case CloseAction::Hide:
        hide();
        break;
    case CloseAction::Minimize:
        showMinimized();
        break;
    case CloseAction::Free:
        hide();
        release();
        break;
    }
}

QWidget *Form::activeControl() const
{
    QWidget *focused = focusWidget();
    return focused == this ? nullptr : focused;
}

void Form::setActiveControl(QWidget *control)
{
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
}

void Form::selectNext(bool forward)
{
    focusNextPrevChild(forward);
}

bool Form::previewKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    if (m_keyPreview && m_onKeyDown)
        m_onKeyDown(this, key, modifiers);
    return key != 0;
}

bool Form::previewKeyPress(QChar &key)
{
    if (m_keyPreview && m_onKeyPress)
        m_onKeyPress(this, key);
    return !key.isNull();
}

bool Form::event(QEvent *event)
{
    if (event->type() == QEvent::DeferredDelete)
        runDestroyStep();
    return QDialog::event(event);
}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // A plain QWidget::show() from Qt or from code that bypassed showModal()/showNonModal().
    if (!m_showStepDone)
        guard(this, [this] { runShowStep(); });
    m_showStepDone = false;
}

void Form::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (m_modalLoopRunning)
        guard(this, [this] { setModalResult(mrCancel); });
    else
        guard(this, [this] { closeNonModal(); });
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Not QDialog's: Esc does not close a form and Enter does not press a default button.
    QWidget::keyPressEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

void Form::done(int result)
{
    setModalResult(result == QDialog::Rejected ? mrCancel : static_cast<ModalResult>(result));
}

void Form::accept()
{
    setModalResult(mrOk);
}

void Form::reject()
{
    setModalResult(mrCancel);
}

} // namespace korva::ui
