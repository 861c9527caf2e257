/*
 * Looks up the printing module's factory at the first print, keeps the dialog it makes and hands
 * every print to it; without the module, print() returns Failed and failureReason() gives the
 * reason kept in m_why.
 */
#include "platform/printingmodule.h"

#include "platform/programmodule.h"

PrintDialog::Result ModulePrintDialog::print(QWidget *parent, const QString &title,
                                             const QString &documentName,
                                             const std::function<bool(QPagedPaintDevice &)> &paint)
{
    if (!m_dialog) {
        const auto make = programModuleFactory<PrintingModule::MakePrintDialog>(
            PrintingModule::Name, PrintingModule::Factory, &m_why);
        if (!make)
            return Result::Failed;
        // The dialog is owned here from now on, so later prints reuse it.
        m_dialog.reset(make());
    }
    return m_dialog->print(parent, title, documentName, paint);
}
