/*
 * Binds the model to its neighbours by reference, so all five must outlive it.
 */
#include "finance/finance_model.h"

FinanceModel::FinanceModel(const FinanceNeighbours& links)
    : pending_payments(30, 10, 1, "PendingPayments"),
      m_clock(links.clock),
      m_shell(links.shell),
      m_marketing(links.marketing),
      m_purchasing(links.purchasing),
      m_production(links.production) {}

FinanceModel::~FinanceModel() = default;
