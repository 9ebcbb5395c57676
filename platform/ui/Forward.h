#pragma once

// The form library's classes that headers outside it point at without using.
namespace korva::ui {
class Bevel;
class Button;
class CheckBox;
class DBText;
class Form;
class GridView;
class Label;
class ModuleApplication;
class Panel;
class PopupMenu;
class RadioButton;
class SpeedButton;
class ToolBar;
} // namespace korva::ui
