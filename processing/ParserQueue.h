#pragma once
// The link queue that the parsers hand found links to: the running
// project's queue, installed by its owner before a run and removed (null)
// once no parse is active any more. Without one, found links are refused and
// the job limit counts an empty queue. Any thread.
class CZelkQueueBase;

void SetParserQueue(CZelkQueueBase* queue);
CZelkQueueBase* GetParserQueue();
