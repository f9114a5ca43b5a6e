/*
 * Fills one UiStrings with the interface texts of the chosen language. FillStrings picks one of
 * two functions that assign the same set of fields, so a struct filled in one language can be
 * refilled in the other with nothing left over from the first. Many texts are fragments that other
 * code joins to numbers, paths or each other, so their spaces, colons and letter case are part of
 * how the result reads. Filling changes only the struct: labels already composed have to be set
 * again, as ResetStatisticsLabels does for six of them.
 */
#include "sapwick/workflow/ui_strings.h"

namespace sapwick {

// The Cyrillic stands in narrow literals, and the window shows UTF-8, so this source and the
// compiler's execution character set both have to be UTF-8. A field added here needs its
// counterpart in FillEnglishStrings, or a switch to English would keep the Russian text.
void FillRussianStrings(UiStrings& s) {
    // Labels that take a number end in a space, because SetCount appends the digits directly: 250
    // tags read "Число тегов: 250".
    s.LabelFileName = "Имя файла: ";
    s.LabelFileSize = "Размер файла: ";
    s.LabelTagCount = "Число тегов: ";
    s.LabelRemovedTags = "Число удаленных тегов: ";
    s.StateWaiting = "Ожидание";
    // ShowSingleStatistics and ShowBatchTotals both use this text, so it has to fit one document
    // as well as a whole batch.
    s.LabelRemovedBytes = "Удалено байт: ";
    s.ButtonBrowse = "Просмотр";
    s.MenuFile = "Файл";
    s.MenuOpen = "Открыть";
    s.MenuSave = "Сохранить";
    s.MenuLanguage = "Язык";
    s.MenuRussian = "Русский";
    s.MenuEnglish = "Английский";
    s.ButtonOptimize = "Оптимизировать";
    s.BatchTitle = "Пакетная обработка";
    s.MenuFormatting = "Форматирование";
    s.LevelMaximum = "Максимал. соответствие оригиналу";
    s.LevelApproximate = "Приближ. соответствие оригиналу";
    s.LevelClean = "Очистка документа";
    s.MenuBatchOptions = "Опции пакетного режима";
    s.StateChoosingFiles = "Выбор файлов";
    s.BatchReplaceOriginal = "Замена старого файла новым";
    s.BatchAskEachFile = "Сохранять каждый файл отдельно";
    s.BatchPrefixOpt = "Добавлять приставку \"opt-\" к именам";
    s.BatchOtherFolder = "Сохранять в другую папку пакетом";
    s.MenuHelp = "Помощь";
    s.MenuAbout = "О программе";
    s.MenuRecentFiles = "Недавние файлы";
    s.PageViewCaption = "Страница до и после обработки";
    s.PageViewBeginningOnly = "(показано начало)";
    s.LabelFilesChosen = "Выбрано файлов: ";
    s.LabelFilesOptimized = "Оптимизировано файлов: ";
    s.LabelSaveFolder = "Сохранять в папку: ";
    s.LabelBefore = "До обработки:";
    s.LabelAfter = "После обработки:";
    // No space belongs around a unit: SizeText and TooLargeNotice put one between the number and
    // the unit themselves.
    s.UnitBytes = "байт";
    s.MsgNotHtml = "Этот файл не является файлом HTML\r\nили испорчен! Загрузите файл HTML!";
    // Adjacent literals are joined with nothing between them, so the space that ends the first
    // piece is what separates the two words.
    s.MsgNotWord =
        "Этот файл не является документом Microsoft Word!\r\nРезультат обработки может быть "
        "непредсказуем!";
    s.MsgNoBody = "Внимание!\r\nЛибо Вы не открыли файл,\r\nлибо это не HTML файл!";
    s.StatusFormatPrefix = "Формат: ";
    // SaveCommand joins this prefix, StateSavedTo and the path with no separators of its own, so
    // both texts carry their final space. A save to /tmp/a.htm gives "Состояние: Сохранено в
    // /tmp/a.htm".
    s.StatusStatePrefix = "Состояние: ";
    s.MsgNothingChosen = "Вы ничего не выбрали!";
    s.StateFinished = "Обработка закончена";
    s.StateProcessing = "Одиночная обработка";
    s.LabelTotalTags = "Общее число тегов: ";
    s.LabelTotalRemovedTags = "Общее число удаленных тегов: ";
    // ShowBatchTotals puts this text on both SizeBefore and SizeAfter, so it cannot say which of
    // the two it means.
    s.LabelTotalSize = "Общий размер файлов: ";
    s.MsgManualNotFound = "Руководство пользователя не найдено:";
    s.MsgCannotRead = "Не удалось прочитать файл:";
    // SaveCommand uses this and MsgPicturesSkipped as headings over lists of problems, and both
    // can end up in one message. The colon leads into the list.
    s.MsgCannotWrite = "Не удалось записать файл:";
    s.MsgPicturesSkipped = "Эти рисунки пропущены, документ сохранён без них:";
    s.ReasonCannotRead = "не удалось прочитать";
    s.ReasonNoText = "в файле нет текста";
    s.ReasonNoBody = "в файле нет тега body";
    // Lower case and without a colon, since TooLargeNotice adds ": ", the number and the unit:
    // 5000 bytes read "слишком велик для обработки: 5000 байт".
    s.ReasonTooLarge = "слишком велик для обработки";
    s.ReasonAlreadyOptimized = "уже оптимизирован этой программой";
    // This word and ReasonNulByte are two halves of a sentence, worded to leave room for a line
    // number between them.
    s.ReasonNulByteLine = "в строке";
    s.ReasonNulByte = "стоит байт NUL: текст после него был бы потерян";
    s.ReasonRepeated = "выбран дважды: это тот же файл, что и";
    s.ReasonOverwritesOther = "его результат заменил бы другой документ пакета:";
    s.ReasonSharesPictureFolder = "его рисунки легли бы в ту же папку, что и рисунки документа";
    s.ReasonReplacesItself = "его результат заменил бы сам документ";
    s.MsgNotOptimized = "Документ не обработан:";
    s.MsgNoBatchFolder =
        "Папка для пакета не выбрана!\r\nВыберите папку, ни один файл не обработан.";
    s.MsgBatchFolderIsSource =
        "Папка для пакета совпадает с папкой документов!\r\nВыберите другую папку, ни один "
        "файл не обработан.";
    // The message quotes the caption of the Optimize button, so it has to change together with
    // ButtonOptimize.
    s.MsgNothingToSave =
        "Нет оптимизированного документа!\r\nОткройте документ и нажмите «Оптимизировать».";
    s.StateSavedTo = "Сохранено в ";
    s.MsgCannotOpen = "Не удалось открыть:";
    s.MsgNotOpened = "Эти файлы не открыты:";
    s.ReasonNotFound = "файл не найден";
    s.ReasonNotAPage = "это не файл .htm или .html";
    s.ReasonOtherFolder = "другая папка: пакет составляют файлы одной папки";
    s.ReasonNotLocal = "это не файл на этом компьютере";
    // The four units rise by a factor of 1024, and size_text.cpp picks them in this order; 1024
    // bytes are the first to be shown in kilobytes.
    s.UnitKilobytes = "КБ";
    s.UnitMegabytes = "МБ";
    s.UnitGigabytes = "ГБ";
    s.UnitTerabytes = "ТБ";
    // Placed between the whole part and the single decimal: 1536 bytes are 1.5 units, held as 15
    // tenths, and read "1,5 КБ".
    s.DecimalSeparator = ",";
    // SizeOfText puts the spaces around this word and writes both numbers in the unit of the
    // total.
    s.WordOf = "из";
    s.WordFile = "файл";
    s.ButtonStop = "Стоп";
    s.ButtonStopBatch = "Остановить пакет";
    s.StateStopped = "Обработка остановлена";
    s.BatchStored = "Сохранено:";
    s.BatchStopped = "Пакет остановлен.";
    s.BatchDone = "Обработано:";
    s.ColumnDocument = "Документ";
    s.ColumnResult = "Результат";
    // This and the next two reasons tell apart a cancelled save, a batch stopped at the save, and
    // a document the batch never reached.
    s.ReasonNotSaved = "не сохранён: сохранение отменено";
    s.ReasonStoppedAtSave = "не сохранён: пакет остановлен";
    s.ReasonNotStarted = "не обработан: пакет остановлен до него";
    s.ReasonNotWritten = "не удалось записать";
    s.ReasonFolder = "это папка";
    s.ReasonFifo = "это FIFO";
    s.ReasonCharacterDevice = "это символьное устройство";
    s.ReasonBlockDevice = "это блочное устройство";
    s.ReasonSocket = "это сокет";
    s.ReasonSymbolicLink = "это символьная ссылка";
    s.ReasonNotRegularFile = "это не обычный файл";
    s.ReasonNoFifoReader = "из этого FIFO никто не читает";
    s.ReasonSocketNameTooLong = "имя сокета слишком длинное для подключения";
    s.ReasonReplaced = "его подменили, пока он открывался";
    s.ReasonOutsideFolder = "он лежит вне папки документа";
    s.ReasonFoldersDown = "копируются только рисунки рядом с документом или в папке рядом с ним";
    s.WordMoreThan = "больше";
    // Worded to be followed by a byte position and then ReasonNotUtf16End; either half alone is no
    // full sentence.
    s.ReasonNotUtf16 = "он начинается с метки порядка байтов UTF-16, но байт";
    s.ReasonNotUtf16End = "и дальше — не текст UTF-16";
    s.ReasonNulLine = "текст кончается байтом NUL в строке";
    // Begins with a comma, so it has to follow the preceding text without a space.
    s.ReasonNulLineEnd = ", раньше </html>";
    s.ReasonNotHtml = "это не файл HTML (в конце нет </html>)";
    s.FolderType = "Папка";
}

// Keeps the fields in the order of FillRussianStrings, so the two lists can be compared entry by
// entry when one is added or removed.
void FillEnglishStrings(UiStrings& s) {
    // The final space matters here as in the Russian labels, since the number is appended
    // directly.
    s.LabelFileName = "File name: ";
    s.LabelFileSize = "File size: ";
    s.LabelTagCount = "Number all tags: ";
    s.LabelRemovedTags = "Remote all tags: ";
    s.StateWaiting = "Waiting";
    s.LabelRemovedBytes = "Remote bytes: ";
    s.ButtonBrowse = "Browse";
    s.MenuFile = "File";
    s.MenuOpen = "Open file";
    s.MenuSave = "Save file";
    s.MenuLanguage = "Language";
    s.MenuRussian = "Russian";
    s.MenuEnglish = "English";
    s.ButtonOptimize = "Optimize";
    s.BatchTitle = "Packet processing";
    s.MenuFormatting = "Formatting";
    s.LevelMaximum = "Maximum correspondence to original";
    s.LevelApproximate = "Drawn near correspondence to original";
    s.LevelClean = "Clear of documents";
    s.MenuBatchOptions = "Options of the packet mode";
    s.StateChoosingFiles = "Files is Chose";
    s.BatchReplaceOriginal = "Change the old file new";
    s.BatchAskEachFile = "Save each file individually";
    s.BatchPrefixOpt = "Prefix \"opt-\" to names of the files";
    s.BatchOtherFolder = "Save in other directory by package";
    s.MenuHelp = "Help";
    s.MenuAbout = "About program";
    s.MenuRecentFiles = "Recent files";
    s.PageViewCaption = "The page before and after processing";
    s.PageViewBeginningOnly = "(the beginning is shown)";
    s.LabelFilesChosen = "Files is Chose: ";
    s.LabelFilesOptimized = "Optimized files: ";
    s.LabelSaveFolder = "Save in directory: ";
    s.LabelBefore = "Before processing:";
    s.LabelAfter = "After processing:";
    s.UnitBytes = "bytes";
    s.MsgNotHtml = "This file is not a file HTML\r\nor spoiled! Load file HTML!";
    s.MsgNotWord =
        "This file is not a document Microsoft Word!\r\nResult of the processing can be unknown!";
    s.MsgNoBody = "Attention!\r\nYou have not opened the file,\r\n or this not HTML file!";
    s.StatusFormatPrefix = "Formatting: ";
    // Followed directly by a state text, so a save to /tmp/a.htm reads "Condition of the
    // processing: Saved to /tmp/a.htm".
    s.StatusStatePrefix = "Condition of the processing: ";
    s.MsgNothingChosen = "You do not Chose";
    s.StateFinished = "Optimize Finished";
    s.StateProcessing = "Processing";
    // The three batch labels have no English text, so ShowBatchTotals shows the bare number, such
    // as "250". They are cleared rather than left out because the struct may still hold the
    // Russian texts from an earlier fill.
    s.LabelTotalTags.clear();
    s.LabelTotalRemovedTags.clear();
    s.LabelTotalSize.clear();
    s.MsgManualNotFound = "The user manual is not found:";
    s.MsgCannotRead = "Cannot read the file:";
    s.MsgCannotWrite = "Cannot write the file:";
    s.MsgPicturesSkipped = "These pictures were skipped, the document is saved without them:";
    s.ReasonCannotRead = "cannot be read";
    s.ReasonNoText = "the file has no text";
    s.ReasonNoBody = "the file has no body tag";
    s.ReasonTooLarge = "too large to optimize";
    s.ReasonAlreadyOptimized = "already optimized by this program";
    s.ReasonNulByteLine = "line";
    s.ReasonNulByte = "holds a NUL byte; the text after it would be lost";
    s.ReasonRepeated = "chosen twice: the same file as";
    s.ReasonOverwritesOther = "its result would replace another document of the batch:";
    s.ReasonSharesPictureFolder = "its pictures would go into the same folder as those of";
    s.ReasonReplacesItself = "its result would replace the document itself";
    s.MsgNotOptimized = "The document was not optimized:";
    s.MsgNoBatchFolder =
        "The directory for the packet is not chosen!\r\nChoose a directory, no file is processed.";
    s.MsgBatchFolderIsSource =
        "The directory for the packet is the directory of the documents!\r\nChoose other "
        "directory, no file is processed.";
    // Names the button by its caption, so it has to follow any change to ButtonOptimize.
    s.MsgNothingToSave = "There is no optimized document!\r\nOpen a document and press Optimize.";
    s.StateSavedTo = "Saved to ";
    s.MsgCannotOpen = "Cannot open:";
    s.MsgNotOpened = "These files were not opened:";
    s.ReasonNotFound = "no such file";
    s.ReasonNotAPage = "not an .htm or .html file";
    s.ReasonOtherFolder = "another folder: a batch is the files of one folder";
    s.ReasonNotLocal = "not a file on this computer";
    s.UnitKilobytes = "KB";
    s.UnitMegabytes = "MB";
    s.UnitGigabytes = "GB";
    s.UnitTerabytes = "TB";
    // With this separator 1536 bytes read "1.5 KB", and 524288 done of 1048576 read "0.5 of 1.0
    // MB", as the total sets the unit.
    s.DecimalSeparator = ".";
    s.WordOf = "of";
    s.WordFile = "file";
    s.ButtonStop = "Stop";
    s.ButtonStopBatch = "Stop the batch";
    s.StateStopped = "Optimize Stopped";
    s.BatchStored = "Stored:";
    s.BatchStopped = "The batch was stopped.";
    s.BatchDone = "Done:";
    s.ColumnDocument = "Document";
    s.ColumnResult = "Result";
    s.ReasonNotSaved = "not saved: the save was cancelled";
    s.ReasonStoppedAtSave = "not saved: the batch was stopped";
    s.ReasonNotStarted = "not processed: the batch was stopped before it";
    s.ReasonNotWritten = "cannot be written";
    s.ReasonFolder = "it is a folder";
    s.ReasonFifo = "it is a FIFO";
    s.ReasonCharacterDevice = "it is a character device";
    s.ReasonBlockDevice = "it is a block device";
    s.ReasonSocket = "it is a socket";
    s.ReasonSymbolicLink = "it is a symbolic link";
    s.ReasonNotRegularFile = "it is not a regular file";
    s.ReasonNoFifoReader = "no program reads from this FIFO";
    s.ReasonSocketNameTooLong = "the socket's name is too long to connect to";
    s.ReasonReplaced = "it was replaced while it was opened";
    s.ReasonOutsideFolder = "it lies outside the document's folder";
    s.ReasonFoldersDown = "only pictures beside the document or in a folder beside it are copied";
    s.WordMoreThan = "more than";
    s.ReasonNotUtf16 = "it begins with a UTF-16 byte order mark, but byte";
    s.ReasonNotUtf16End = "and on are no UTF-16 text";
    s.ReasonNulLine = "the text ends at a NUL byte in line";
    // The comma attaches to what stands before it, so no space may be put in front.
    s.ReasonNulLineEnd = ", before </html>";
    s.ReasonNotHtml = "not an HTML file (no </html> at its end)";
    s.FolderType = "Folder";
}

// Any value other than English gets the Russian texts, so strings is completely filled whichever
// branch runs.
void FillStrings(UiStrings& strings, InterfaceLanguage language) {
    if (language == InterfaceLanguage::English) {
        FillEnglishStrings(strings);
    } else {
        FillRussianStrings(strings);
    }
}

}  // namespace sapwick
