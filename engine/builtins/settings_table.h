// The settings of the development environment in VORN.INI, one row each:
// section, key and, for integers, the default (texts default to "", the
// rectangle, pair and colour entries to zeros or absent). The store
// (settings_store.h) makes a getter Get<Section><Key> and a setter
// Set<Section><Key> of every row; the row order is the settings' numbering.
// INT: an integer, with the lowest and highest value its users take where
// they bound it (the recent lists: the nine entries their menus show); a
// value read outside them, or beyond 32 bits, is the default. TEXT: a text of at most 149 characters; SHORT_TEXT:
// one of at most 79 characters with its own default; RECT: four numbers;
// PAIR: two numbers; COLOR: an editor colour entry (absent when missing).
#pragma once

// clang-format off
#define VORN_SETTINGS(INT, TEXT, SHORT_TEXT, RECT, PAIR, COLOR) \
  INT(ScrivoEditor, AutoColors, 1) \
  INT(ScrivoEditor, AutoIndent, 1) \
  INT(ScrivoEditor, BkspOutdents, 0) \
  INT(ScrivoEditor, ScrivoCursors, 0) \
  INT(ScrivoEditor, ColorSpeedSetting, 0) \
  INT(ScrivoEditor, CursorBeyondEOF, 1) \
  INT(ScrivoEditor, CursorThruTabs, 1) \
  INT(ScrivoEditor, EditSpeedSetting, 0) \
  INT(ScrivoEditor, GroupUndo, 1) \
  INT(ScrivoEditor, HistorySize, 0) \
  INT(ScrivoEditor, IndentSize, 3) \
  INT(ScrivoEditor, CommandTab, 0) \
  INT(ScrivoEditor, EditorTab, 0) \
  INT(ScrivoEditor, LineLength, 1024) \
  INT(ScrivoEditor, MouseDelay, 0) \
  INT(ScrivoEditor, OptimalFill, 0) \
  INT(ScrivoEditor, OverWriteBlocks, 1) \
  INT(ScrivoEditor, PersistentBlocks, 0) \
  INT(ScrivoEditor, RightMargin, 80) \
  INT(ScrivoEditor, SmartTabs, 0) \
  INT(ScrivoEditor, TabbedWindow, 1) \
  INT(ScrivoEditor, TabSize, 3) \
  INT(ScrivoEditor, TreeViewGraphics, 1) \
  INT(ScrivoEditor, UndoAfterSave, 0) \
  INT(ScrivoEditor, UndoLimit, 32767) \
  INT(ScrivoEditor, UseTabChar, 1) \
  INT(ScrivoEditor, ExpandedTrees, 1) \
  INT(ScrivoEditor, SliderPosition, 80) \
  INT(CommandWindow, Maximized, 0) \
  INT(CommandWindow, Minimized, 1) \
  INT(CommandWindow, Open, 1) \
  INT(CommandWindow, PanePosition, 0) \
  INT(CommandWindow, PaneRatio, 25) \
  TEXT(CommandWindow, ResultsPaneFont) \
  TEXT(CommandWindow, InputPaneFont) \
  RECT(CommandWindow, Position) \
  INT(Desktop, Sessions, 0) \
  INT(Desktop, BrowsePositionEntries, 10) \
  INT(Desktop, DataModuleWizard, 1) \
  INT(Desktop, FieldsLayoutStyleTable, 1) \
  INT(Desktop, FieldsLayoutStyleSQL, 1) \
  INT(Desktop, FormWizard, 1) \
  INT(Desktop, LabelWizard, 1) \
  INT(Desktop, LogFileOverwrite, 1) \
  INT(Desktop, Maximized, 1) \
  RECT(Desktop, Position) \
  INT(Desktop, ReportWizard, 1) \
  INT(Desktop, ShowBackupFiles, 0) \
  INT(Desktop, ShowSystemTables, 0) \
  INT(Desktop, SplashScreen, 1) \
  INT(Desktop, OrbeskStart, 1) \
  INT(Desktop, TableWizard, 1) \
  INT(Desktop, ViewerSizeToFit, 1) \
  INT(Desktop, CurrentTab, 0) \
  INT(Desktop, StatusBar, 1) \
  INT(FormDesigner, FieldsLayoutStyle, 0) \
  INT(FormDesigner, GridOneCharacter, 0) \
  PAIR(FormDesigner, GridPixelUnits) \
  INT(FormDesigner, ShowGrid, 1) \
  TEXT(FormDesigner, LastCC) \
  TEXT(FormDesigner, LastCustomForm) \
  TEXT(FormDesigner, BaseFormClassFileName) \
  TEXT(FormDesigner, BaseFormClassName) \
  INT(FormDesigner, MethodEditor, 0) \
  INT(FormDesigner, ShowRuler, 0) \
  TEXT(FormDesigner, SchemeColorEditBackground) \
  TEXT(FormDesigner, SchemeColorEditForeground) \
  TEXT(FormDesigner, SchemeColorFormBackground) \
  TEXT(FormDesigner, SchemeColorNonEditForeground) \
  TEXT(FormDesigner, SchemeColorPushBackground) \
  TEXT(FormDesigner, SchemeColorPushForeground) \
  TEXT(FormDesigner, SchemeColorShapeBackground) \
  TEXT(FormDesigner, SchemeColorShapeForeground) \
  TEXT(FormDesigner, SchemeColorTitleForeground) \
  TEXT(FormDesigner, SchemeFontEdit) \
  TEXT(FormDesigner, SchemeFontNonEdit) \
  TEXT(FormDesigner, SchemeFontPush) \
  TEXT(FormDesigner, SchemeFontTitle) \
  TEXT(FormDesigner, SchemeImageForm) \
  TEXT(FormDesigner, SchemeName) \
  INT(FormDesigner, SnapTo, 1) \
  INT(ReportDesigner, AllControls, 0) \
  INT(ReportDesigner, ShowGrid, 1) \
  INT(ReportDesigner, ShowRuler, 1) \
  INT(ReportDesigner, ShowOnlyOneRow, 0) \
  INT(ReportDesigner, SliderPosition, -1) \
  INT(ReportDesigner, SnapTo, 0) \
  INT(ReportDesigner, ShowShading, 1) \
  INT(ReportDesigner, ShowStreamFrame, 1) \
  RECT(ReportDesigner, Position) \
  TEXT(ReportDesigner, LastCC) \
  TEXT(ReportDesigner, LastCustomReport) \
  TEXT(ReportDesigner, BaseReportClassFileName) \
  TEXT(ReportDesigner, BaseReportClassName) \
  INT(Inspector, CategoryView, 1) \
  INT(Inspector, CenterLine, 0) \
  INT(Inspector, Common, 1) \
  INT(Inspector, CurrentTab, 0) \
  INT(Inspector, Dockable, 0) \
  INT(Inspector, AlwaysOnTop, 0) \
  INT(Inspector, AlwaysOnTopAdjust, 0) \
  INT(Inspector, ExpandedCategories, 0) \
  INT(Inspector, Float, 1) \
  RECT(Inspector, Position) \
  INT(Inspector, Style, 3) \
  INT(Inspector, Visible, 1) \
  INT(Navigator, CurrentTab, 1) \
  SHORT_TEXT(Navigator, OtherFilesSkeletonList, u"?") \
  INT(Navigator, FileSort, 0) \
  INT(Navigator, IconType, 1) \
  INT(Navigator, Maximized, 0) \
  INT(Navigator, Minimized, 0) \
  INT(Navigator, Open, 1) \
  INT(Navigator, SearchPath, 0) \
  INT(Navigator, ShowFileExtensions, 1) \
  RECT(Navigator, Position) \
  INT(ComponentTypes, ComponentTypeBinary, 0) \
  INT(ComponentTypes, ComponentTypeBinaryForTables, 1) \
  INT(ComponentTypes, ComponentTypeDate, 0) \
  INT(ComponentTypes, ComponentTypeDateForTables, 0) \
  INT(ComponentTypes, ComponentTypeLogical, 0) \
  INT(ComponentTypes, ComponentTypeLogicalForTables, 0) \
  INT(ComponentTypes, ComponentTypeMemo, 0) \
  INT(ComponentTypes, ComponentTypeMemoForTables, 1) \
  INT(ComponentTypes, ComponentTypeNumeric, 0) \
  INT(ComponentTypes, ComponentTypeNumericForTables, 0) \
  INT(ComponentTypes, ComponentTypeOLE, 0) \
  INT(ComponentTypes, ComponentTypeOLEForTables, 1) \
  INT(Toolbars, Standard, 1) \
  INT(Toolbars, StandardFloat, 0) \
  RECT(Toolbars, StandardPosition) \
  INT(Toolbars, StandardStyle, 0) \
  INT(Toolbars, Alignment, 1) \
  INT(Toolbars, AlignmentFloat, 0) \
  RECT(Toolbars, AlignmentPosition) \
  INT(Toolbars, AlignmentStyle, 0) \
  INT(Toolbars, Format, 0) \
  INT(Toolbars, FormatFloat, 1) \
  RECT(Toolbars, FormatPosition) \
  INT(Toolbars, FormatStyle, 0) \
  INT(Toolbars, FormDesignerComponent, 1) \
  INT(Toolbars, FormDesignerComponentFloat, 1) \
  RECT(Toolbars, FormDesignerComponentPosition) \
  INT(Toolbars, FormDesignerComponentStyle, 0) \
  INT(Toolbars, FormDesignerField, 0) \
  INT(Toolbars, FormDesignerFieldFloat, 1) \
  RECT(Toolbars, FormDesignerFieldPosition) \
  INT(Toolbars, FormDesignerFieldStyle, 0) \
  INT(Toolbars, ReportDesignerComponent, 1) \
  INT(Toolbars, ReportDesignerComponentFloat, 1) \
  RECT(Toolbars, ReportDesignerComponentPosition) \
  INT(Toolbars, ReportDesignerComponentStyle, 0) \
  INT(Toolbars, ReportDesignerField, 0) \
  INT(Toolbars, ReportDesignerFieldFloat, 1) \
  RECT(Toolbars, ReportDesignerFieldPosition) \
  INT(Toolbars, ReportDesignerFieldStyle, 0) \
  INT(Toolbars, DataModDesignerComponent, 1) \
  INT(Toolbars, DataModDesignerComponentFloat, 1) \
  RECT(Toolbars, DataModDesignerComponentPosition) \
  INT(Toolbars, DataModDesignerComponentStyle, 0) \
  INT(Toolbars, ComponentDockable, 0) \
  INT(Toolbars, ComponentAlwaysOnTop, 0) \
  INT(Toolbars, ComponentAlwaysOnTopAdjust, 0) \
  INT(Toolbars, ComponentDrawMode, 0) \
  INT(Toolbars, ComponentRevertToPointer, 1) \
  INT(Toolbars, ComponentShowTabs, 1) \
  INT(Toolbars, FieldDockable, 0) \
  INT(Toolbars, FieldAlwaysOnTop, 0) \
  INT(Toolbars, FieldAlwaysOnTopAdjust, 0) \
  INT(Toolbars, FieldDrawMode, 3) \
  INT(Toolbars, FieldRevertToPointer, 1) \
  INT(Toolbars, FieldShowTabs, 1) \
  INT(Toolbars, FieldBuddyTextControlType, 1) \
  INT(Toolbars, CurrentTab, 0) \
  INT(Toolbars, FlatButtons, 1) \
  INT(Toolbars, LargeButtons, 0) \
  INT(Toolbars, ShowTooltips, 1) \
  INT(Table, CurrentTab, 0) \
  INT(Table, XGrid, 1) \
  INT(Table, YGrid, 1) \
  TEXT(CustomColors, Colors) \
  TEXT(Database, Name) \
  INT(Database, RememberLogin, 1) \
  INT(Database, UseDefault, 1) \
  INT(Database, SqlTrace, 0) \
  TEXT(DataEngine, DefaultEngine) \
  TEXT(DataModuleDesigner, LastCC) \
  TEXT(DataModuleDesigner, LastCustomDataModule) \
  TEXT(DataModuleDesigner, BaseDataModuleClassFileName) \
  TEXT(DataModuleDesigner, BaseDataModuleClassName) \
  TEXT(DefaultFonts, Application) \
  TEXT(DefaultFonts, Controls) \
  INT(Directories, Current, 0) \
  INT(ErrorHandling, ErrorAction, 4, 0, 5) \
  TEXT(ErrorHandling, ErrorLogFile) \
  INT(ErrorHandling, ErrorLogMaxSize, 100, 0, 2048) \
  TEXT(ErrorHandling, ErrorHtmFile) \
  INT(MethodEditor, Minimized, 0) \
  RECT(MethodEditor, Position) \
  INT(Grid, DefaultMemoEditor, 0) \
  INT(ImageViewer, PlayForever, 1) \
  RECT(ImageViewer, Position) \
  INT(LabelDesigner, LabelType, 1) \
  INT(LabelDesigner, AllControls, 0) \
  INT(LabelDesigner, ShowRuler, 1) \
  INT(LabelDesigner, ShowOnlyOneRow, 0) \
  INT(LabelDesigner, ShowStreamFrame, 1) \
  TEXT(CommandSettings, LDriver) \
  TEXT(CommandSettings, Language) \
  RECT(MemoEditor, Position) \
  RECT(MenuDesigner, Position) \
  RECT(OLEViewer, Position) \
  INT(OLEViewer, StoreAsOLE2, 1) \
  RECT(Editor, Position) \
  RECT(ProjectExplorer, Position) \
  INT(ProjectExplorer, SliderPosition, -1) \
  INT(Project, PropertiesCurrentTab, 0) \
  TEXT(Project, RootLocation) \
  INT(RecentFiles, ListSize, 5, 0, 9) \
  INT(RecentProjects, ListSize, 5, 0, 9) \
  RECT(ReportViewer, Position) \
  RECT(SoundPlayer, Position) \
  TEXT(TableDesigner, CatalogOfTables) \
  RECT(TextEditor, ViewerPosition) \
  TEXT(Deployment, AppName) \
  TEXT(Deployment, VxeCfg) \
  TEXT(Deployment, VxeLanguageDll) \
  TEXT(Deployment, CompanyName) \
  TEXT(Deployment, DestDir) \
  TEXT(Deployment, ExeName) \
  TEXT(Deployment, DeployOptions) \
  TEXT(Deployment, ReadmeMsg) \
  TEXT(Deployment, ReadmeTxt) \
  TEXT(Deployment, SourceDir) \
  TEXT(Deployment, SystemDir) \
  COLOR(ScrivoDefaultColors, Comment) \
  COLOR(ScrivoDefaultColors, Error) \
  COLOR(ScrivoDefaultColors, Float) \
  COLOR(ScrivoDefaultColors, Identifier) \
  COLOR(ScrivoDefaultColors, Integer) \
  COLOR(ScrivoDefaultColors, Preprocessor) \
  COLOR(ScrivoDefaultColors, ReservedWord) \
  COLOR(ScrivoDefaultColors, String) \
  COLOR(ScrivoIDEColors, Comment) \
  COLOR(ScrivoIDEColors, Error) \
  COLOR(ScrivoIDEColors, Float) \
  COLOR(ScrivoIDEColors, Identifier) \
  COLOR(ScrivoIDEColors, Integer) \
  COLOR(ScrivoIDEColors, Preprocessor) \
  COLOR(ScrivoIDEColors, ReservedWord) \
  COLOR(ScrivoIDEColors, String) \
  COLOR(ScrivoTwilightColors, Comment) \
  COLOR(ScrivoTwilightColors, Error) \
  COLOR(ScrivoTwilightColors, Float) \
  COLOR(ScrivoTwilightColors, Identifier) \
  COLOR(ScrivoTwilightColors, Integer) \
  COLOR(ScrivoTwilightColors, Preprocessor) \
  COLOR(ScrivoTwilightColors, ReservedWord) \
  COLOR(ScrivoTwilightColors, String) \
  COLOR(ScrivoOceanColors, Comment) \
  COLOR(ScrivoOceanColors, Error) \
  COLOR(ScrivoOceanColors, Float) \
  COLOR(ScrivoOceanColors, Identifier) \
  COLOR(ScrivoOceanColors, Integer) \
  COLOR(ScrivoOceanColors, Preprocessor) \
  COLOR(ScrivoOceanColors, ReservedWord) \
  COLOR(ScrivoOceanColors, String)
// clang-format on
