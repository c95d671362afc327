#pragma once
// One queued file and its state. The record is a plain value: the queue model
// holds the list, and a conversion job only ever sees copies of its fields.
#include <QUuid>
#include <cstdint>
#include <optional>
#include <string>

#include "core/ConversionSettings.h"
#include "core/ModoSensore.h"

namespace zafolvi {

// The order of the cases is the order of the error mapping of a run.
enum class ItemStatus { ready, converting, done, unsupported, errorOpen, errorSave, errorConvert };

std::string label(ItemStatus s);  // the row's status text, through L
bool isError(ItemStatus s);       // the four failures

struct QueueItem {
  QUuid id = QUuid::createUuid();
  std::string url;           // as it was handed to the queue, not normalised
  std::string iso;           // decimal digits, or empty
  std::string spazioRaw;     // colour-space name recorded by the camera, or empty
  std::string shootingDate;  // or empty
  ConversionSettings impostazioni;
  ItemStatus status = ItemStatus::ready;
  std::optional<std::string> outputURL;  // the file written by the last successful conversion

  QueueItem() = default;
  QueueItem(std::string url, std::string iso, std::string spazioRaw, std::string shootingDate,
            ConversionSettings impostazioni, ItemStatus status = ItemStatus::ready,
            std::optional<std::string> outputURL = std::nullopt);

  std::string name() const;        // last path component of url
  std::string outputName() const;  // last path component of outputURL, or empty
  std::optional<std::int64_t> isoNumero() const;
  // The demosaic mode this file is actually converted with.
  ModoSensore metodo() const;

  bool operator==(const QueueItem&) const = default;
};

}  // namespace zafolvi
