#pragma once
// The explanation of a checked answer, drawn into a frame: right or not, where the typed
// keys part from the word and which keys were meant, then the typed keys step by step.

#include "programs/learn/answer_check.h"
#include "programs/learn/frame.h"

namespace atrel::learn {

// Draws from row `top` up to (not including) `bottom`; returns the first row left free.
int DrawAnswer(Frame& frame, int top, int bottom, const AnswerCheck& check);

}  // namespace atrel::learn
