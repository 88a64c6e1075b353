-- The ICMS group items' sub-lists: the guideline-price exclusions hold a product once per
-- item, and the company's activity holds the suite's codes ("FRIG" for meat packers).
ALTER TABLE orbex_fis.empresa ALTER COLUMN ramo_atividade TYPE varchar2(10);

CREATE UNIQUE INDEX IF NOT EXISTS item_grupo_icms_produto_pauta_uk
  ON orbex_ven.item_grupo_icms_produto_pauta (sequencial_item_grupo_icms, sequencial_produto);
