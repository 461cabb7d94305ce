/*
 * Turns a work order's item into a product index, directly or through its job, with one final
 * range check for both ways.
 */
#include "production/dialogs/work_order_product.h"

#include "production/production_model.h"

int16_t work_order_product(const ProductionModel& model, const RWork_Order& wo) {
    int16_t product = -1;
    if (wo.item_class == WO_CLASS_PRODUCT) {
        product = wo.item;
    } else if (wo.item_class == WO_CLASS_JOB_ITEM && wo.item < model.job_list.count()) {
        product = model.job_list.Get(wo.item)->product_index;
    }
    return product >= 0 && product < model.product_list.count() ? product : -1;
}
