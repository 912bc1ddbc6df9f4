#pragma once
// Registers the older windows' behaviours and the text helpers under the
// names their templates use. Safe to call more than once.
void RegisterWindowComponents();
