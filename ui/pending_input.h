// While a document or a batch is optimized the window handles no input of its own, so clicks and
// keys wait in the queue. Handled afterwards they would act on a window that has moved on: a
// second click on Optimize would run the whole job again. They are dropped instead. While a
// batch runs only its Stop button and the Escape key are let through.
#pragma once

class QWidget;

namespace sapwick {

// Drops the mouse, keyboard, wheel and touch input that is waiting; everything else (painting,
// timers, queued calls) is handled as usual.
void DiscardPendingInput();

// The same, but input for stop (its clicks) and the Escape key are handled too.
void HandlePendingInputFor(QWidget& stop);

}  // namespace sapwick
