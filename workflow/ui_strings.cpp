#include "sapwick/workflow/ui_strings.h"

namespace sapwick {

namespace {

constexpr const char* kHelpNotFound = "Файл справки 'spk.chm' не найден!";

}  // namespace

void FillRussianStrings(UiStrings& s) {
    s.LabelFileName = "Имя файла: ";
    s.LabelFileSize = "Размер файла: ";
    s.LabelTagCount = "Число тегов: ";
    s.LabelRemovedTags = "Число удаленных тегов: ";
    s.StateWaiting = "Ожидание";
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
    s.LabelFilesChosen = "Выбрано файлов: ";
    s.LabelFilesOptimized = "Оптимизировано файлов: ";
    s.LabelSaveFolder = "Сохранять в папку: ";
    s.LabelBefore = "До обработки:";
    s.LabelAfter = "После обработки:";
    s.UnitBytes = "байт";
    s.MsgNotHtml = "Этот файл не является файлом HTML\r\nили испорчен! Загрузите файл HTML!";
    s.MsgNotWord =
        "Этот файл не является документом Microsoft Word!\r\nРезультат обработки может быть "
        "непредсказуем!";
    s.MsgNoBody = "Внимание!\r\nЛибо Вы не открыли файл,\r\nлибо это не HTML файл!";
    s.StatusFormatPrefix = "Формат: ";
    s.StatusStatePrefix = "Состояние: ";
    s.MsgNothingChosen = "Вы ничего не выбрали!";
    s.StateFinished = "Обработка закончена";
    s.StateProcessing = "Одиночная обработка";
    s.LabelTotalTags = "Общее число тегов: ";
    s.LabelTotalRemovedTags = "Общее число удаленных тегов: ";
    s.LabelTotalSize = "Общий размер файлов: ";
    s.MsgHelpNotFound = kHelpNotFound;
    s.MsgCannotRead = "Не удалось прочитать файл:";
    s.MsgCannotWrite = "Не удалось записать файл:";
    s.MsgBatchNotStored = "Эти документы не обработаны и остались как были:";
    s.MsgPicturesSkipped = "Эти рисунки пропущены, документ сохранён без них:";
    s.ReasonCannotRead = "не удалось прочитать";
    s.ReasonNoText = "в файле нет текста";
    s.ReasonNoBody = "в файле нет тега body";
    s.ReasonTooLarge = "слишком велик для обработки";
    s.ReasonAlreadyOptimized = "уже оптимизирован этой программой";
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
    s.MsgNothingToSave =
        "Нет оптимизированного документа!\r\nОткройте документ и нажмите «Оптимизировать».";
    s.StateSavedTo = "Сохранено в ";
    s.MsgCannotOpen = "Не удалось открыть:";
    s.MsgNotOpened = "Эти файлы не открыты:";
    s.ReasonNotFound = "файл не найден";
    s.ReasonNotAPage = "это не файл .htm или .html";
    s.ReasonOtherFolder = "другая папка: пакет составляют файлы одной папки";
}

void FillEnglishStrings(UiStrings& s) {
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
    s.StatusStatePrefix = "Condition of the processing: ";
    s.MsgNothingChosen = "You do not Chose";
    s.StateFinished = "Optimize Finished";
    s.StateProcessing = "Processing";
    s.LabelTotalTags.clear();
    s.LabelTotalRemovedTags.clear();
    s.LabelTotalSize.clear();
    s.MsgHelpNotFound = kHelpNotFound;
    s.MsgCannotRead = "Cannot read the file:";
    s.MsgCannotWrite = "Cannot write the file:";
    s.MsgBatchNotStored = "These documents are not processed and stay as they were:";
    s.MsgPicturesSkipped = "These pictures were skipped, the document is saved without them:";
    s.ReasonCannotRead = "cannot be read";
    s.ReasonNoText = "the file has no text";
    s.ReasonNoBody = "the file has no body tag";
    s.ReasonTooLarge = "too large to optimize";
    s.ReasonAlreadyOptimized = "already optimized by this program";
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
    s.MsgNothingToSave = "There is no optimized document!\r\nOpen a document and press Optimize.";
    s.StateSavedTo = "Saved to ";
    s.MsgCannotOpen = "Cannot open:";
    s.MsgNotOpened = "These files were not opened:";
    s.ReasonNotFound = "no such file";
    s.ReasonNotAPage = "not an .htm or .html file";
    s.ReasonOtherFolder = "another folder: a batch is the files of one folder";
}

}  // namespace sapwick
