#pragma once

// The commands of the cascading submenus (50001-50024). A choice queues FIT_THREAD_SUB with
// its id on the executor, so the commands run one after another, each with its own id, and
// never beside another command. The routines below run inside that command.

namespace vexa {

// The menu hook, told on the GUI thread after a window has handled a message: a window's
// close writes the history file (result 0); a command id of 50001..50024 is queued (others
// are ignored; result 1 for every command). Returns at once.
enum class HookMessage { Close, Command };
int hookproc(HookMessage message, int id = 0);
// Runs the command of the id; inside a command on the executor.
void FIT_THREAD_SUB(int ID);

void SUBCHA(bool checked);
void SUBXRG(bool checked);
void SUBFULL(bool checked);
void SUBMOVE(bool checked);
void SUBMOVEL(bool checked);
void SUBYMA(bool checked);
void SUBZORAPPG(bool checked);  // half Y maximum
void SUBZORAPPA(bool checked);  // double Y maximum
void SUBYMI(bool checked);
void SUBCHANGE_W(bool checked);
void TRANSFORM_Y(bool checked);
void TRANSFORM_X(bool checked);

}  // namespace vexa
