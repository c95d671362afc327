// The Italian -> English table of every user-visible text. Keys are matched
// exactly (case, spaces and punctuation included). Words that name things of
// another desktop platform read as their Linux counterparts on both sides.
#include "core/Lingua.h"

namespace zafolvi {

// Each pair is the Italian text, used as the key, then its English. Changing an Italian text here
// without changing it where it is looked up makes the lookup miss, even for one accent, one «, or
// three dots in place of «…». Long texts are split into adjacent literals that the compiler joins
// with nothing between them, so each piece must keep the space at its end. The space that closes
// "Controllo non riuscito (internet?): " is also part of the key. Limits such as 1600 ISO recur in
// several entries and must be changed in all of them, in both languages.
const std::unordered_map<std::string, std::string>& Lingua::inglesi() {
  // The table is built on the first call, once even when several threads arrive together, and is
  // const afterwards, so later reads need no lock. The order of the entries has no effect on
  // lookup, so related texts can stay side by side. A key may appear only once: with a repeated
  // key the map keeps a single entry and drops the other without an error, and the standard does
  // not say which. Entries whose two sides are equal, such as "Auto", give a lookup something to
  // find even though the text does not change.
  static const std::unordered_map<std::string, std::string> table{
      {"Aggiungi", "Add"},
      {"Aggiungi file o cartelle RAW", "Add RAW files or folders"},
      {"Svuota", "Clear"},
      {"Svuota la coda", "Clear the queue"},
      {"Converti", "Convert"},
      {"Converti i file in coda", "Convert the queued files"},
      {"Pausa", "Pause"},
      {"Riprendi", "Resume"},
      {"Interrompi", "Stop"},
      {"Continua", "Continue"},
      {"Impostazioni", "Settings"},
      {"Interrompere la conversione?", "Stop the conversion?"},
      {"Il file in lavorazione viene completato, gli altri restano da convertire.",
       "The file being processed is completed, the others stay in the queue."},
      {"Nessun file in coda", "No files in the queue"},
      {"Trascina qui file o cartelle RAW, oppure usa «Aggiungi».",
       "Drag RAW files or folders here, or use “Add”."},
      {"Nome file", "File name"},
      {"Data di scatto", "Shooting date"},
      {"Stato", "Status"},
      {"File convertito", "Converted file"},
      {"Mostra nel gestore file", "Show in file manager"},
      {"Mostra il file convertito nel gestore file", "Show the converted file in file manager"},
      {"Togli dalla coda", "Remove from the queue"},
      {"Rimetti da convertire", "Convert again"},
      {"Da convertire", "To convert"},
      {"Conversione in corso…", "Converting…"},
      {"Convertito", "Converted"},
      {"RAW non supportato", "Unsupported RAW"},
      {"Errore: impossibile aprire il file", "Error: cannot open the file"},
      {"Errore: salvataggio non riuscito", "Error: saving failed"},
      {"Errore: conversione non riuscita", "Error: conversion failed"},
      {"Formato di uscita", "Output format"},
      {"Formato", "Format"},
      {"Compressione", "Compression"},
      {"Non compresso", "Uncompressed"},
      {"Demosaicizzazione", "Demosaicing"},
      {"Auto (ZADemosaicHD fino a 1600 ISO, poi CFA)",
       "Auto (ZADemosaicHD up to ISO 1600, then CFA)"},
      {"CFA (mosaico del sensore)", "CFA (sensor mosaic)"},
      {"Superpixel ½", "Superpixel ½"},
      {"Uscita", "Output"},
      {"Valgono per tutti i file da convertire e per quelli che aggiungi.",
       "Apply to all files still to convert and to the ones you add."},
      {"Ogni file sceglie da sé secondo la sensibilità: fino a 1600 ISO ZADemosaicHD, che tira "
       "fuori il massimo dettaglio; sopra il mosaico CFA, che lascia demosaicizzazione e rumore a "
       "Camera Raw (più efficace ad alti ISO). Il metodo di ogni file si vede e si cambia nella "
       "colonna «Demosaicizzazione» della coda.",
       "Each file chooses by itself according to its ISO: up to ISO 1600 ZADemosaicHD, which "
       "brings out the most detail; above that the CFA mosaic, which leaves demosaicing and noise "
       "to Camera Raw (more effective at high ISO). Each file's method is shown, and can be "
       "changed, in the queue’s “Demosaicing” column."},
      {"Per i formati diversi dal DNG: fino a 1600 ISO ZADemosaicHD, sopra ZADemosaic (il mosaico "
       "CFA esiste solo come DNG).",
       "For formats other than DNG: up to ISO 1600 ZADemosaicHD, above that ZADemosaic (the CFA "
       "mosaic exists only as DNG)."},
      {"Superpixel (½ risoluzione)", "Superpixel (½ resolution)"},
      {"ZADemosaicHD lavora sui dati del sensore (letti con LibRaw), a piena risoluzione: decide "
       "pixel per pixel la direzione più affidabile e poi recupera il dettaglio fine tolto da "
       "lente e sensore, lisciando appena le zone senza dettaglio. Rende al meglio fino a 1600 "
       "ISO. Il DNG è nei colori della fotocamera, come i Superpixel.",
       "ZADemosaicHD works on the sensor data (read with LibRaw), at full resolution: it decides "
       "pixel by pixel which direction is more reliable, then recovers the fine detail lost to "
       "lens and sensor, lightly smoothing areas without detail. Works best up to ISO 1600. The "
       "DNG is in camera colours, like Superpixel."},
      {"Il DNG contiene i dati del sensore così come sono (mosaico CFA, letto con LibRaw): "
       "demosaicizzazione e riduzione del rumore le fa Camera Raw o Lightroom, come con il RAW "
       "originale, Denoise AI compreso. Sempre a piena risoluzione e senza perdita.",
       "The DNG holds the sensor data as it is (CFA mosaic, read with LibRaw): demosaicing and "
       "noise reduction are done by Camera Raw or Lightroom, just as with the original RAW, AI "
       "Denoise included. Always full resolution and lossless."},
      {"Ogni gruppo 2×2 del sensore diventa un pixel: niente demosaicizzazione e meno rumore, ma "
       "l'immagine esce a metà larghezza e metà altezza, cioè con un quarto dei pixel (p.es. 8640 "
       "× 5760 → 4320 × 2880, da 50 a 12 megapixel).",
       "Each 2×2 group of the sensor becomes one pixel: no demosaicing and less noise, but the "
       "image comes out at half width and half height, i.e. a quarter of the pixels (e.g. 8640 × "
       "5760 → 4320 × 2880, from 50 to 12 megapixels)."},
      {"DNG a mosaico a 16 bit, non compresso.", "16-bit mosaic DNG, uncompressed."},
      {"DNG a mosaico compresso senza perdita (JPEG lossless, come Adobe DNG Converter). La "
       "compressione con perdita e il JPEG XL non si usano per il mosaico.",
       "Mosaic DNG with lossless compression (lossless JPEG, like Adobe DNG Converter). Lossy "
       "compression and JPEG XL are not used for the mosaic."},
      {"DNG lineare a 16 bit, non compresso. L'immagine è già demosaicizzata e il bilanciamento "
       "del bianco è quello dello scatto.",
       "Linear 16-bit DNG, uncompressed. The image is already demosaiced and the white balance is "
       "the one of the shot."},
      {"Compresso senza perdita", "Lossless compressed"},
      {"Compresso con perdita", "Lossy compressed"},
      {"Codifica", "Encoding"},
      {"Aggiornamenti", "Updates"},
      {"Aggiorna", "Update"},
      {"Aggiorna ora", "Update now"},
      {"Aggiornamento non riuscito", "Update failed"},
      {"Controlla aggiornamenti", "Check for updates"},
      {"Controlla da solo gli aggiornamenti (ogni 6 ore) e avvisa nella finestra principale",
       "Check for updates automatically (every 6 hours) and show a notice in the main window"},
      {"Controllo in corso…", "Checking…"},
      {"Controllo non riuscito (internet?): ", "Check failed (internet?): "},
      {"Hai già l'ultima versione.", "You already have the latest version."},
      {"Il file scaricato non si apre (archivio non valido).",
       "The downloaded file can't be opened (invalid archive)."},
      {"ZAFolvi è rimasto alla versione di prima. I dettagli sono nel registro dell'aggiornamento.",
       "ZAFolvi is still at the previous version. Details are in the update log."},
      {"Mostra registro", "Show log"},
      {"Nel file scaricato non c'è la cartella di ZAFolvi.",
       "The ZAFolvi folder is missing from the downloaded file."},
      {"Preparo l'aggiornamento…", "Preparing the update…"},
      {"Puoi riprovare più tardi: ZAFolvi è rimasto com'era.",
       "You can try again later: ZAFolvi is unchanged."},
      {"Riavvio con la nuova versione…", "Restarting with the new version…"},
      {"Scarica la nuova versione, chiude ZAFolvi, la installa e la riapre",
       "Downloads the new version, closes ZAFolvi, installs it and reopens it"},
      {"risposta non leggibile", "unreadable response"},
      {"Dettaglio e rumore", "Detail and noise"},
      {"Dettaglio", "Detail"},
      {"Nitidezza", "Sharpness"},
      {"Riduzione moiré", "Moiré reduction"},
      {"Quanto del dettaglio fine recuperato da ZADemosaicHD si applica: 125 è il valore normale, "
       "0 lo spegne, più in alto incide di più (e fa salire anche la grana).",
       "How much of the fine detail recovered by ZADemosaicHD is applied: 125 is the normal value, "
       "0 turns it off, higher values bite harder (and grain rises too)."},
      {"Lisciatura agli ISO alti", "Smoothing at high ISO"},
      {"Quando la grana dello scatto è forte (in pratica sopra 1600 ISO) ZADemosaicHD recupera "
       "meno dettaglio e liscia grana e rumore di colore. Spenta, lavora come a 100 ISO: più "
       "dettaglio ma anche più grana e macchioline di colore.",
       "When the shot is very grainy (in practice above ISO 1600) ZADemosaicHD recovers less "
       "detail and smooths grain and colour noise. Off, it works as at ISO 100: more detail but "
       "also more grain and colour speckles."},
      {"Riduzione rumore", "Noise reduction"},
      {"Rumore di colore", "Color noise"},
      {"automatico", "automatic"},
      {"Auto", "Auto"},
      {"Auto usa il valore del sistema per la fotocamera, Off la disattiva, On applica il valore "
       "del cursore. Una regolazione non supportata dal file viene ignorata.",
       "Auto uses the system value for the camera, Off turns it off, On applies the slider value. "
       "An adjustment the file does not support is ignored."},
      {"DNG 1.7 lineare a 16 bit compresso senza perdita in JPEG XL: stessi dati, file ancora più "
       "piccolo. Serve un programma che legga DNG 1.7 (Camera Raw 16 o successivo).",
       "16-bit linear DNG 1.7, lossless JPEG XL compression: same data, even smaller file. Needs "
       "an app that reads DNG 1.7 (Camera Raw 16 or later)."},
      {"DNG 1.7 lineare a 16 bit compresso con perdita in JPEG XL: molta più qualità del JPEG a 8 "
       "bit a parità di peso. Serve un programma che legga DNG 1.7 (Camera Raw 16 o successivo).",
       "16-bit linear DNG 1.7, lossy JPEG XL compression: far better quality than 8-bit JPEG at "
       "the same size. Needs an app that reads DNG 1.7 (Camera Raw 16 or later)."},
      {"DNG lineare a 16 bit compresso senza perdita (JPEG lossless, come Adobe DNG Converter): "
       "stessi dati, file più piccolo.",
       "Linear 16-bit DNG with lossless compression (lossless JPEG, like Adobe DNG Converter): "
       "same data, smaller file."},
      {"DNG lineare compresso con perdita (DNG 1.4, 8 bit con curva): file molto più piccolo, "
       "serve un programma che legga DNG 1.4.",
       "Linear DNG with lossy compression (DNG 1.4, 8 bit with a curve): much smaller file, needs "
       "a DNG 1.4 reader."},
      {"Immagine", "Image"},
      {"Dimensione", "Size"},
      {"Spazio colore", "Color space"},
      {"Cartella di destinazione", "Destination folder"},
      {"Stessa cartella dell'originale", "Same folder as the original"},
      {"Scegli…", "Choose…"},
      {"Ripristina", "Reset"},
      {"Generale", "General"},
      {"Prestazioni", "Performance"},
      {"File convertiti insieme", "Files converted at once"},
      {"Elaborazione", "Processing"},
      {"CPU (nessuna GPU Vulkan)", "CPU (no Vulkan GPU)"},
      {"Informazioni", "About"},
      {"Aspetto", "Appearance"},
      {"Scuro", "Dark"},
      {"Chiaro", "Light"},
      {"Automatica (lingua del sistema)", "Automatic (system language)"},
      {"Alcuni testi del sistema (come i pulsanti standard) cambiano al prossimo avvio.",
       "Some system texts (like standard buttons) change at the next launch."},
      {"Convertitore di file RAW di fotocamera in DNG, TIFF a 16 bit e JPEG, con i metadati dello "
       "scatto.",
       "Converts camera RAW files to DNG, 16-bit TIFF and JPEG, keeping the shot's metadata."},
      {"Versione", "Version"},
      {"Sito", "Website"},
      {"Assistenza", "Support"},
      {"Pronto", "Ready"},
      {"Conversione interrotta", "Conversion stopped"},
      {"Usa LibRaw (CDDL 1.0, sorgenti su www.libraw.org) e libjxl (BSD).",
       "Uses LibRaw (CDDL 1.0, source at www.libraw.org) and libjxl (BSD)."},
      {"Apri il sito di ZandoroApps nel browser", "Open the ZandoroApps website in the browser"},
  };
  // Returns a reference and not a copy, so callers share one table, and references to its strings
  // stay valid until the program's static objects are destroyed at exit. Because the map is const,
  // a lookup has to use find or at: operator[], which would add an empty text for an unknown key,
  // does not compile on it.
  return table;
}

}  // namespace zafolvi
