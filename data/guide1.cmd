; guide1.cmd: the first guided run. One production order, the release policy and the
; planning day.
; ---------------------------------------------------------------------------------------
; How Tutix32 reads this file
;
; A line starting with ';' is a comment; blank lines are skipped. A line starting with '['
; names a command up to ']' (any mix of case); anything after the ']' is not read, so a
; command's text always starts on the next line. Lines before the first command are not read.
; Text lines of ShowText and ConfirmText each end a display line and add an empty one; the
; text lines of every other command are joined without a separator, and their tokens are
; parted by ','. A token is at most 83 characters and holds no ','. Numbers are read as
; leading digits with a sign. Trailing spaces are removed. A line longer than 400
; characters is read in pieces.
;
;  1 OpenFile            path of the scenario; the simulator opens it, then the script goes on
;  2 ShowText            lines shown in the yellow panel; goes on at once
;  3 ShowMenu            popup index of the simulator's menu bar, x, y (screen): opens that
;                        popup there and stops; Alt+C goes on
;  4 ExecMenu            a command id posted to the simulator's frame; goes on after 250 ms
;  5 Delay               milliseconds to wait; 0 stops (Alt+C goes on)
;  6 CloseWindow         window title: that window is closed
;  7 ConfirmText         lines shown, then waits for Continue (or Alt+C)
;  8 CLickButton         window title, control id: a click posted to the window (use it for
;                        buttons that open a dialog or a box)
;  9 CheckButton         window title, control id, number: the control is clicked; the
;                        number has no effect
; 10 SetEditText         window title, control id, text: the edit's text is set
; 11 SelectCombo         window title, control id, item: the combo box selects the item (from 0)
; 12 SelectList          window title, control id, item: the list box selects the item
; 13 SimulateExecMenu    popup index, x, y, item count: the simulator opens that popup of its
;                        menu bar at (x, y), walks down to the item and chooses it
; 14 ConfirmContinue     the companion shrinks to a small Continue box at the bottom right
; 15 PositionWizard      x, y in thousandths of the screen's width and height; -1 puts the
;                        strip back at the bottom
; 16 CloseCurrentWindow  the simulator closes the dialog it has open
; 17 SimulateSelectCombo window title, control id, item count: the simulator walks the combo
;                        box down to that item
; 18 DoOnExit            the last command: handed to the simulator when the trainee exits
;
; Texts: '~' also ends a display line. After the text, options follow '#': a number is
; the size in points (default 9), B bold, I italic, C-n colour n of 0 to 15 (1 navy,
; 2 green, 4 dark red, 9 blue, 12 dark red, 14 yellow); for example  Welcome#14#B#C-1
; Window titles and control ids are the simulator's as it shows them.
; ---------------------------------------------------------------------------------------

[OpenFile]
TOLLMERE.VKB

[ConfirmText]
Guided run 1: a first decision#12#B#C-1~The garden season is coming: lantern orders will rise in April.
We order lanterns ahead and plan raw materials by MRP.#C-4

; The Order dialog, reached by walking the Actions menu of Production to its fifth item.
[ExecMenu]
32778
[SimulateExecMenu]
2,120,40,5
[Delay]
500
[SelectList]
Order,1088,2
[SetEditText]
Order,1130,120
[ConfirmText]
Production order#12#B#C-1~Product G1, the path lantern, quantity 120.
Press Continue to place the order, then OK in the box.#I
[CLickButton]
Order,1128
[ConfirmText]
The order is placed.#B
Press Continue to close the Order dialog.#I
[CloseWindow]
Order

; The release policy: MRP, with work orders for the lamp heads.
[ExecMenu]
501
[Delay]
500
[CheckButton]
Raw Material Release,1100,1
[CheckButton]
Raw Material Release,1271,1
[ConfirmText]
Raw material release#12#B#C-1~MRP releases materials in time for each work order's due date.
The lamp heads (U1) get work orders of their own. Press Continue to confirm.#I
[CLickButton]
Raw Material Release,1

; Work order planning: once a week, the day picked from the list.
[ExecMenu]
504
[Delay]
500
[CheckButton]
Work Order Planning,1147,1
[SelectCombo]
Work Order Planning,1150,0
[SimulateSelectCombo]
Work Order Planning,1150,2
[ConfirmText]
Work order planning#12#B#C-1~New work orders are planned once a week, on Wednesday,
ahead of the welding load at the end of the week. Press Continue to confirm.#I
[CLickButton]
Work Order Planning,1

[ConfirmText]
Well done.#12#B#C-2
Run the simulation and watch the welding load. Press Exit to end the guided run.

[DoOnExit]
guide1.cmd
