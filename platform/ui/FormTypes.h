#pragma once

#include <QFlags>

namespace korva::ui {

// Answer of a modally shown form; the numbering is the one callers store and compare.
enum ModalResult : int
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrClose = 11
};

enum class BorderStyle
{
    None,
    Single,
    Sizeable,
    Dialog,
    ToolWindow,
    SizeToolWindow
};

enum class BorderIcon
{
    SystemMenu = 0x1,
    Minimize = 0x2,
    Maximize = 0x4,
    Help = 0x8
};
Q_DECLARE_FLAGS(BorderIcons, BorderIcon)
Q_DECLARE_OPERATORS_FOR_FLAGS(BorderIcons)

// Where a form appears when it is shown.
enum class FormPosition
{
    Designed,
    ScreenCenter
};

// What a non-modal close does with the form.
enum class CloseAction
{
    None,
    Hide,
    Free,
    Minimize
};

// How a control fills its parent, in the order the docking layout serves the sides.
enum class Dock
{
    None,
    Top,
    Bottom,
    Left,
    Right,
    Client
};

} // namespace korva::ui
