; TUTIX.CMD: the tutorial. A tour of Tollmere Lighting's four departments.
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
Welcome to Tollmere Lighting#12#B#C-1~You run a maker of desk lamps, garden lanterns and wall lights.
This tour shows the four departments you decide for. Press Continue to begin.#I#C-4

; Marketing
[ExecMenu]
32777
[ConfirmText]
Marketing#12#B#C-1~Five products are on sale; customers order every working day.
Prices, quoted lead times, contracts and advertising are decided here.#C-2

; Production
[ExecMenu]
32778
[ConfirmText]
Production#12#B#C-1~Four machines: cutting, welding, the paint oven and assembly.
Welding (WE) is the bottleneck: watch its load.#B#C-4

; A report, opened by walking the Information menu to its tenth item.
[ShowText]
Production#12#B#C-1~The master production schedule lists every production order.
[SimulateExecMenu]
1,60,40,10
[Delay]
1000
[ConfirmText]
Master production schedule#12#B#C-1~Each line is one order: its product, quantity and due date.
Press Continue to close the report.#I
[CloseCurrentWindow]

; Purchasing
[ExecMenu]
32779
[ConfirmText]
Purchasing#12#B#C-1~Seven raw materials from six suppliers.
Red lines warn before a material runs out.#C-4

; Finance, with the strip at the top of the screen for once: right of the simulator's panes
; and below its toolbar, so that the clock and the panes stay in sight
[ExecMenu]
32780
[PositionWizard]
110,100
[ConfirmText]
Finance#12#B#C-1~Cash, profit and loss, and economic value added.
The company's first month ends on 31 March.#C-2
[PositionWizard]
-1

; The small Continue box leaves the screen free.
[ShowText]
Look around.#B
[ConfirmContinue]
[PositionWizard]
-1

; The Session menu, opened for the trainee; Alt+C goes on.
[ShowText]
The Session menu#12#B#C-1~Run, stop and save the simulation from here.
Press Alt+C to go on.#I
[ShowMenu]
0,20,40

[ConfirmText]
That is the tour.#12#B#C-2
Press Exit to end it and start your own run.

[DoOnExit]
TUTIX.CMD
