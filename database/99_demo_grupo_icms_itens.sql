-- Demo rows of the ICMS group items' sub-lists: the meat packer's activity "FRIG" (it shows
-- the tab "Pauta"), products of the meat and fuel groups, and one guideline-price
-- exclusion of the interstate sale.
UPDATE orbex_fis.empresa SET ramo_atividade = 'FRIG' WHERE codigo_empresa = 1;

INSERT INTO orbex_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_grupo_icms) VALUES
  (910, '200101', 'Picanha bovina resfriada', 910),
  (911, '200102', 'Contrafilé bovino resfriado', 910),
  (912, '200103', 'Costela bovina congelada', 910),
  (920, '300101', 'Óleo diesel S10', 920)
ON CONFLICT DO NOTHING;

INSERT INTO orbex_ven.item_grupo_icms_produto_pauta
  (id_item_grupo_icms_prod_pauta, sequencial_item_grupo_icms, sequencial_produto) VALUES
  (910, 911, 912)
ON CONFLICT DO NOTHING;
