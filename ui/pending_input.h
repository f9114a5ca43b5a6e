// While a document or a batch is optimized the window handles no events, so clicks and keys
// wait in the queue. Handled afterwards they would act on a window that has moved on: a second
// click on Optimize would run the whole job again. They are dropped instead.
#pragma once

namespace sapwick {

// Drops the mouse, keyboard, wheel and touch input that is waiting; everything else (painting,
// timers, queued calls) is handled as usual.
void DiscardPendingInput();

}  // namespace sapwick
