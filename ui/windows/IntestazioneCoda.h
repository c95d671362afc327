#pragma once
// The texts of the queue list's header line: the title with the number of
// queued files and the counts joined by a middle dot.
#include <string>
#include <vector>

#include "queue/QueueItem.h"

namespace zafolvi::ui {

std::string titoloCoda(std::size_t quanti);
// `selezionati` is the model's count of selected items that exist.
std::string conteggiCoda(const std::vector<QueueItem>& items, int selezionati);

}  // namespace zafolvi::ui
