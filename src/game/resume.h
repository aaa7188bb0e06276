#pragma once

// A match goes on in the next lesson: while it runs, its state is kept in
// match.ini in the configuration folder, and the next start offers it.

#include "core/match.h"

namespace kicklex::game {

class MainWindow;

// Writes the match as it stands (teams, scores, players, absent numbers, the
// draw's pool, the list and its units, the ball) to match.ini, whole or not
// at all. A match without a list file has nothing to resume and is not kept.
void keep_match(const core::Match& match);

// Keeps the match as it changes: after it is set up, after each draw, ball
// move and goal; it is forgotten when the match ends. A resumed match is not
// written again unchanged.
void keep_match_on_change(const core::Match& match, core::Change change);

// Removes match.ini: the match is over.
void forget_match();

// At start: a match.ini whose match can be set up again is offered to be
// resumed ("Resume" sets it up as it was, in its kick-off phase; "New Match"
// removes the file; the question closed unanswered keeps it). One that
// cannot be read, holds values out of range or names a list that cannot be
// read any more (or none of whose units is left) is removed unasked.
void offer_to_resume(MainWindow& board);

}  // namespace kicklex::game
