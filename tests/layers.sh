#!/bin/sh
# The layer rule on the source tree: a file may include headers of its own
# row and of the rows its row names, never of a floor beside or above it.
# The floors, top to bottom:
#
#   tests, bench          the tests and benchmarks: may use every floor
#   programs/             the programs' entries and the resource compiler
#   programs/vorndebug    the debugger program's entry
#   debugger              the debugger program: its application, pipe server,
#                         stepping, main frame and source windows
#   design/security       table security's dialogs: log-ons, users, the
#                         rights of tables, the passwords of .db tables
#   design/dialogs        the dialog kit and the data dialogs, over the forms'
#                         floors (their edit controls), the frame and the data
#   design/testing        the design tools' verbs of the test routine
#   design/report         the report designer: its window, design view and
#                         group pane, over the report engine and the
#                         report generator, and the report design command
#   design/experts        the experts: the report source generator and package, the
#                         colour and font schemes, the form builder
#   design/sql            the SQL designer: its frame, document and view
#                         around the query editor library's window, and
#                         its add-table dialog
#   design/table          the table designer: its document, field grid, window
#                         and openers, over the dialog kit and the data layer
#   design/menu           the menu designer: its item tree, editing model,
#                         menu files and window
#   design/properties     the designers' and the desktop's properties
#                         dialogs: control order, desktop settings and source
#                         aliases, designer and tool bar options, class files
#   design/builders       the property builders the inspector's buttons and
#                         the controls' builder slots open (registered into
#                         forms/services), over the inspector's error keeping
#                         and the experts' label-type controls
#   design/inspector      the property inspector: rows, pages, value kinds
#   design/palette        the palettes: component and field palettes, their
#                         item lists, tools and drag tokens
#   design/designer       the design tools: the design source writer, the
#                         design files, running design source
#   ide/navigator         the file navigator: its file types, list, verbs and
#                         window, over the frame and the data layer
#   ide/explorer          the project explorer: the document and view that
#                         host the project control and call it by name
#   ide/debuglink         the engine's side of the debugger link (the pipe
#                         client and the agent), over the frame
#   runtime               the runtime program's parts: the application archive
#                         reader, which registers itself with the engine
#   app/startup           the frame's top wiring: it fills the frame's slots
#                         with the output devices and window, the control
#                         classes, the printer's fonts and the About box
#   forms/startup         the forms' start-up: registers every control and
#                         form part with the engine
#   report/window         the report window and the ReportViewer control,
#                         over the report engine and the forms' language
#                         floor (the system's viewer forms it opens)
#   html/import           the import of an HTML page into a form's controls
#   forms/testing         the test-UI routine that drives forms by script
#   forms/commands,       the form window's command table, design commands
#     forms/html          and messages; the form as an HTML page
#   forms/language        the Form object: its properties, life (open,
#                         readModal, close), refresh and the value viewers
#   forms/menus           the Menu, MenuBar and Popup objects, the form's edit
#                         items and menu shortcuts
#   forms/browse          the browse forms of the work areas (BROWSE, EDIT,
#                         CHANGE, APPEND), over the Grid control
#   controls/lists        the Grid control and the list controls, over the
#                         grid engine
#   grid                  the grid window engine, its rowset source and the
#                         cell editors, over the controls they host
#   report/engine         the report engine: reports, page templates, groups,
#                         bands and the layout of their elements, over the
#                         form core and the simple controls (controls are the
#                         elements of pages and bands; the stream frame is
#                         a control made by kind); the forms reach it
#                         through forms/services
#   controls/editor       the Editor control
#   controls/edit         the EntryField and its picture engine, the line edit
#   media/ole             the OLE and ActiveX form controls and the window
#                         that hosts an in-process control, over the form
#                         core and the simple controls
#   controls/media        Image, Shape, Rectangle, PaintBox and Sound
#   controls/tree         the TreeView and its TreeItems
#   controls/toolbar      the ToolBar and its ToolButtons
#   controls/combo        the ComboBox, its list sources and hooks, and the
#                         dataSource texts and members the list controls share
#   controls/simple       Text, TextLabel, Line, the buttons, the scroll bar,
#                         slider, progress bar, tab box and notebook
#   forms/core            the form core: the form window and its base, the
#                         client view, layout and metrics, the control base,
#                         the control container and the Container control,
#                         the stack of windows held while they handle messages
#   forms/services        the slots the floors above fill: designer, experts,
#                         builders, reports, the Form's face (102), the menus'
#                         and the value viewers' answers
#   report/output_window  the output window, an MDI child of the frame
#   controls/lookin,      the system's own window classes (tab strip, spin box,
#     controls/classes,   owner-drawn lists), the shared fonts and the control
#     controls/fonts,     class table
#     controls
#   report/output         the output devices and the routing of output
#   report/printing       the printer list and device, copies, item layout
#   app                   the frame's library: the application object, the MDI
#                         child base, the message queue, the status bar, the
#                         command line, the document templates; what it needs
#                         of the floors above goes through its wiring slots
#   editor                the source editor's views, over its kernel
#   editor/colouring      the colouring languages: keyword tables and lexical
#                         rules of the five languages the editor registers
#   editor/kernel,        the edit kernel; the key macro engine and keymaps
#     editor/keymap
#   stepskin              the debugger's bitmap buttons, over the host only
#   tableconvert          the table converter library (worksheets), over the
#                         database engine
#   projectcontrol        the project manager control (VORNPRJ), over the
#                         host only
#   html/web, html        the HTML writer and its output channel
#   html/text             the formatted-text model, over the colours of
#                         report/output and the image readers of media
#   media, media/images   images: bitmap files, GIF, JPEG
#   media/extern          functions of outside shared libraries (EXTERN) and
#                         stored procedures of databases (EXTERN SQL)
#   media/sound           the sound played from memory, PLAY SOUND
#   media/dde             the DDE service, its topics and links, over the
#                         engine's classes
#   data                  the data layer: sessions, tables, rowsets, work areas
#   engine, vxe           the language engine; beside it the database engine
#   platform              the platform services over the host
#   resources             strings, bitmaps, keymaps
#   host                  the window layer, the framework, language drivers
#
# A folder with code must have a row: every top-level folder, and every
# subfolder of a folder whose subfolders have rows of their own. A subfolder
# with a row follows its row, not its parent's; "*" allows every floor.
# Usage: layers.sh SOURCE_ROOT
root=${1:?source root}
below_forms="controls/lookin controls/classes controls/fonts controls report/output_window app report/output report/printing html/text html/web html media/sound media/extern media/dde media/images media data engine platform host resources"
# The form floors, each over the floors after it.
form_core="forms/core forms/services $below_forms"
form_controls="controls/combo controls/toolbar controls/tree controls/media controls/editor controls/edit controls/simple $form_core"
form_language="forms/language forms/menus $form_controls"
form_floor="forms/testing forms/commands forms/html $form_language"
# row         the rows its files may include
table=$(cat <<TABLE
host
resources
platform              host resources
engine                platform host resources
vxe                   host
vxe/statement_model   vxe host
vxe/statement_model/server vxe/statement_model vxe host
queryeditor/module    queryeditor/form queryeditor/grids queryeditor vxe/statement_model vxe host
queryeditor/form      queryeditor/grids queryeditor vxe/statement_model vxe host
queryeditor/grids     queryeditor vxe/statement_model vxe host
queryeditor           vxe/statement_model vxe host
data                  engine vxe platform host resources
media                 host
media/images          host
media/extern          data engine vxe platform host resources
media/sound           data engine vxe platform host resources
media/dde             engine platform host resources
html/text             report/output report/printing media/images media engine platform host resources
html                  html/text engine platform host resources
html/web              html/text media/images media engine platform host resources
stepskin              host
tableconvert          vxe host
projectcontrol        host
report                report/output report/printing engine platform host resources
editor/keymap         host resources
editor/kernel         host resources
editor/colouring      editor/kernel engine platform host resources
editor                app editor/colouring editor/kernel editor/keymap data engine platform host resources
report/printing       engine platform host resources
report/output         report/printing engine platform host resources
controls              host
controls/fonts        engine platform host resources
controls/classes      controls controls/fonts engine platform host resources
controls/lookin       controls controls/classes controls/fonts engine platform host resources
app                   data engine platform host resources
report/output_window  app report/output report/printing engine platform host resources
forms                 $below_forms
forms/services        $below_forms
forms/core            forms/services $below_forms
report/engine         controls/simple $form_core
report/window         report/engine $form_language
html/import           $form_language
controls/simple       $form_core
controls/edit         controls/simple $form_core
controls/editor       controls/edit controls/simple $form_core
controls/media        controls/simple $form_core
media/ole             controls/media controls/simple $form_core
controls/tree         controls/simple $form_core
controls/toolbar      controls/simple $form_core
controls/combo        controls/edit controls/simple $form_core
forms/menus           $form_controls
forms/language        forms/menus $form_controls
forms/html            $form_language
forms/commands        $form_language
forms/testing         forms/commands forms/html $form_language
grid                  $form_controls
controls/lists        grid $form_controls
forms/browse          controls/lists grid $form_language
forms/startup         $form_floor
app/startup           forms/startup $form_floor
ide                   app data engine platform host resources
ide/debuglink         app data engine platform host resources
ide/navigator         design/dialogs controls/lists grid vxe $form_floor
ide/explorer          app media/images engine platform host resources
runtime               app $below_forms
design                design/dialogs controls/lists grid $form_floor
design/designer       design/dialogs controls/lists grid $form_floor
design/menu           design/designer design/dialogs controls/lists grid $form_floor
design/sql            queryeditor/form queryeditor design/dialogs controls/lists grid $form_floor
design/testing        design/sql design/report design/properties design/experts design/builders design/inspector design/table design/menu design/palette design/designer design/dialogs controls/lists grid report/engine $form_floor
design/report         design/properties design/experts design/designer design/dialogs controls/lists grid report/engine $form_floor
design/experts        design/table design/designer design/dialogs controls/lists grid report/engine $form_floor
design/table          design/dialogs controls/lists grid $form_floor
design/builders       design/inspector design/experts design/designer design/dialogs controls/lists grid report/engine $form_floor
design/inspector      design/dialogs controls/lists grid $form_floor
design/palette        design/designer design/dialogs controls/lists grid $form_floor
design/properties     design/designer design/dialogs editor editor/colouring editor/kernel editor/keymap controls/lists grid $form_floor
design/dialogs        media/ole $form_floor
design/security       design/dialogs controls/lists grid $form_floor
programs
programs/vorn         media/ole design/security forms/browse design/properties design/sql design/report design/testing design/experts design/builders design/inspector design/table design/menu design/palette design/designer design/dialogs editor editor/kernel editor/keymap controls/lists grid app/startup forms/startup html/import report/window report/engine ide/debuglink ide/navigator ide/explorer $form_floor vxe
programs/vornrun      programs/vorn media/ole design/security forms/browse design/experts design/dialogs controls/lists grid runtime ide/debuglink app/startup forms/startup html/import report/window report/engine $form_floor vxe
programs/resource_compiler  editor/keymap host resources
programs/vorndebug    debugger editor editor/colouring editor/kernel editor/keymap engine platform host resources
debugger              editor editor/colouring editor/kernel editor/keymap engine platform host resources
tests                 *
bench                 *
TABLE
)

# check ROOT: prints what breaks the rule under ROOT; fails when anything does.
check() {
  (cd "$1" && {
    echo "$table"
    echo "--- folders"
    find . -mindepth 1 \( -name '.*' -o -name 'build*' \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print |
      sed 's|^\./||; s|/[^/]*$||' | sort -u
    echo "--- includes"
    find . -mindepth 1 \( -name '.*' -o -name 'build*' \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' |
      xargs grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' /dev/null
  } | awk '
    function row_of(path,   r, best) {
      best = ""
      for (r in allowed)
        if ((path == r || index(path, r "/") == 1) && length(r) > length(best)) best = r
      return best
    }
    part == 0 && $0 == "--- folders" { part = 1; next }
    part == 1 && $0 == "--- includes" { part = 2; next }
    part == 0 && NF { allowed[$1] = " " $1 " "; for (i = 2; i <= NF; ++i) allowed[$1] = allowed[$1] $i " "; next }
    part == 1 {
      # A folder with code lies in a row; a folder whose parent is split
      # into rows (or a top-level folder) must have one of its own.
      n = split($0, p, "/")
      for (depth = 1; depth <= n; ++depth) {
        folder = p[1]
        for (i = 2; i <= depth; ++i) folder = folder "/" p[i]
        if (folder in allowed) continue
        up = p[1]
        for (i = 2; i < depth; ++i) up = up "/" p[i]
        split_up = (depth == 1)
        if (!split_up) for (r in allowed) if (index(r, up "/") == 1) { split_up = 1; break }
        if (split_up && !(folder in told)) {
          told[folder] = 1
          print folder ": a folder with code and no row in tests/layers.sh"
          bad = 1
        }
        if (split_up) break
      }
      next
    }
    part == 2 {
      file = $0; sub(/:.*/, "", file)
      target = $0; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
      from = row_of(file); to = row_of(target)
      if (from == "" || to == "" || from == to) next
      if (index(allowed[from], " * ") || index(allowed[from], " " to " ")) next
      print file ": " from " may not include " to " (" target ")"
      bad = 1
    }
    END { exit bad }')
}

# The rule itself is checked first on a scratch tree: a folder without a
# row and an include of a higher floor must both fail it.
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/host/os" "$scratch/newroom" "$scratch/app"
echo '#include "app/the_app.h"' >"$scratch/host/os/upward.cpp"
echo '#include "host/os/upward.h"' >"$scratch/app/the_app.h"
echo '' >"$scratch/newroom/thing.cpp"
said=$(check "$scratch")
case $said in
  *"host/os/upward.cpp: host may not include app"*) ;;
  *) echo "layers.sh: an include of a higher floor passed the rule"; exit 1 ;;
esac
case $said in
  *"newroom: a folder with code and no row"*) ;;
  *) echo "layers.sh: a folder without a row passed the rule"; exit 1 ;;
esac

check "$root"
