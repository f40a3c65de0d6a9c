// What the test plug-in exports besides its factories, for the tests to look
// inside: the handler calls and answers, the singletons and destructions.
#pragma once

extern "C" {
// Answers of the three handlers of the ticking module's event map.
void TestPluginSetAnswers(int first, int second, int third);
// The handlers called since the last call (1, 2, 3 for the rows in order);
// returns how many were written.
int TestPluginTakeCalls(int* out, int max);
// m_pSingleton of module class k: 0 ticking, 1 listening, 2 plain, 3 failing.
void* TestPluginSingleton(int k);
// How many objects of module class k were destroyed.
int TestPluginDestroyed(int k);
// The last elapsed time given to a ticking module's Update.
int TestPluginLastTick();
}
